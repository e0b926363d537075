// The buffered file: reads and seeks that cross the buffer's refills, and a file that grows after
// it was opened, which reads as it was when opened.
#include "framework/CFile.h"
#include "tests/fixtures/AbcFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// Byte i of the file is i * 7 mod 251, so a byte from the wrong place shows.
fixture::Bytes Numbered(std::size_t size)
{
    fixture::Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return bytes;
}

TEST(CFile, ReadsEveryByteInOrderAcrossRefills)
{
    // Three times the buffer and a bit, read in pieces of 3 and 5 bytes that straddle each refill.
    const fixture::Bytes bytes = Numbered(3 * 64 * 1024 + 11);
    CFile file;
    ASSERT_TRUE(file.Open(fixture::WriteTempFile(bytes, "numbered.bin").c_str(), CFile::modeRead));
    fixture::Bytes read;
    for (UINT piece = 3; read.size() < bytes.size(); piece = 8 - piece)
    {
        unsigned char chunk[5];
        const UINT got = file.Read(chunk, piece);
        read.insert(read.end(), chunk, chunk + got);
        ASSERT_EQ(file.GetPosition(), read.size());
        if (got < piece)
            break;
    }
    EXPECT_EQ(read, bytes);
}

TEST(CFile, SeeksBackAndForthAcrossRefills)
{
    const fixture::Bytes bytes = Numbered(4 * 64 * 1024);
    CFile file;
    ASSERT_TRUE(file.Open(fixture::WriteTempFile(bytes, "seeks.bin").c_str(), CFile::modeRead));
    // Most offsets lie outside the window that the read before them left; 70010 lies inside it.
    for (const ULONGLONG offset : {70000ull, 70010ull, 5ull, 200000ull, 131071ull, 0ull})
    {
        file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
        unsigned char chunk[9];
        ASSERT_EQ(file.Read(chunk, 9), 9u) << offset;
        EXPECT_EQ(fixture::Bytes(chunk, chunk + 9),
                  fixture::Bytes(bytes.begin() + offset, bytes.begin() + offset + 9))
            << offset;
    }
}

TEST(CFile, ReadsAFileThatGrowsAsItWasWhenOpened)
{
    const fixture::Bytes bytes = Numbered(100);
    const std::string path = fixture::WriteTempFile(bytes, "growing.bin");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::ofstream(path, std::ios::binary | std::ios::app) << "appended after the open";

    fixture::Bytes read(200);
    EXPECT_EQ(file.Read(read.data(), 200), 100u);
    read.resize(100);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(file.Read(read.data(), 1), 0u);
}

} // namespace
