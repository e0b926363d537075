// The buffered file: reads and seeks that cross the buffer's refills, one stretch read into many
// places, and a file that grows after it was opened, which reads as it was when opened; and bytes
// in memory read as a file.
#include "framework/CFile.h"
#include "tests/fixtures/AbcFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace
{

TEST(CFile, ReadsEveryByteInOrderAcrossRefills)
{
    // Three times the buffer and a bit, read in pieces of 3 and 5 bytes that straddle each refill.
    const fixture::Bytes bytes = fixture::Numbered(3 * 64 * 1024 + 11);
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
    const fixture::Bytes bytes = fixture::Numbered(4 * 64 * 1024);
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

// Opens a file of `bytes` and then appends to it.
void OpenThenGrow(CFile& file, const fixture::Bytes& bytes, const std::string& name)
{
    const std::string path = fixture::WriteTempFile(bytes, name);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::ofstream(path, std::ios::binary | std::ios::app) << "appended after the open";
}

TEST(CFile, ReadsAFileThatGrowsAsItWasWhenOpened)
{
    const fixture::Bytes bytes = fixture::Numbered(100);
    CFile file;
    ASSERT_NO_FATAL_FAILURE(OpenThenGrow(file, bytes, "growing.bin"));

    fixture::Bytes read(200);
    EXPECT_EQ(file.Read(read.data(), 200), 100u);
    read.resize(100);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(file.Read(read.data(), 1), 0u);
}

// Bytes in memory read as the same file from disk would: in pieces, after seeks, short at the
// end, with the whole of them buffered for the cursor's fast path.
TEST(CFile, BytesInMemoryReadAsTheFile)
{
    const fixture::Bytes bytes = fixture::Numbered(3 * 64 * 1024 + 11);
    CFile file;
    ASSERT_TRUE(file.OpenMemory("memory.abc", bytes.data(), bytes.size()));
    EXPECT_EQ(file.GetLength(), bytes.size());
    EXPECT_EQ(std::string(file.GetFilePath()), "memory.abc");
    EXPECT_EQ(file.BufferedAhead(), bytes.size());
    for (const ULONGLONG offset : {70000ull, 5ull, 190000ull, 0ull})
    {
        file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
        unsigned char chunk[9];
        ASSERT_EQ(file.Read(chunk, 9), 9u) << offset;
        EXPECT_EQ(fixture::Bytes(chunk, chunk + 9),
                  fixture::Bytes(bytes.begin() + offset, bytes.begin() + offset + 9))
            << offset;
    }
    file.Seek(-4, CFile::end);
    unsigned char tail[9];
    EXPECT_EQ(file.Read(tail, 9), 4u);
    EXPECT_EQ(file.GetPosition(), bytes.size());
    EXPECT_EQ(file.Read(tail, 1), 0u);
    // Nothing lies beyond the bytes: a seek there is refused, as one before the start is.
    EXPECT_THROW(file.Seek(1, CFile::end), CFileException);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
}

// Reads one stretch into several places and checks them against the file's bytes from `offset`.
void ExpectPieces(CFile& file, const fixture::Bytes& bytes, std::size_t offset,
                  const std::vector<UINT>& sizes)
{
    std::vector<fixture::Bytes> places;
    std::vector<CFile::Piece> pieces;
    for (const UINT size : sizes)
        places.emplace_back(size, 0xEE);
    for (fixture::Bytes& place : places)
        pieces.push_back({place.data(), static_cast<UINT>(place.size())});
    ULONGLONG total = 0;
    for (const UINT size : sizes)
        total += size;
    const ULONGLONG expected = std::min<ULONGLONG>(total, bytes.size() - offset);
    ASSERT_EQ(file.ReadPieces(pieces.data(), pieces.size()), expected);
    EXPECT_EQ(file.GetPosition(), offset + expected);
    fixture::Bytes read;
    for (const fixture::Bytes& place : places)
        read.insert(read.end(), place.begin(), place.end());
    read.resize(static_cast<std::size_t>(expected));
    EXPECT_EQ(read, fixture::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(offset + expected)));
}

// Pieces that start inside the buffer and run past it, empty pieces, and pieces past the end,
// from a file on disk and from bytes in memory; plain reads and seeks go on from where they end.
TEST(CFile, ReadsOneStretchIntoManyPieces)
{
    const fixture::Bytes bytes = fixture::Numbered(3 * 64 * 1024 + 11);
    const std::string path = fixture::WriteTempFile(bytes, "pieces.bin");
    for (const bool inMemory : {false, true})
    {
        SCOPED_TRACE(inMemory ? "in memory" : "on disk");
        CFile file;
        ASSERT_TRUE(inMemory ? file.OpenMemory("pieces.bin", bytes.data(), bytes.size())
                             : file.Open(path.c_str(), CFile::modeRead));
        unsigned char chunk[9];
        ASSERT_EQ(file.Read(chunk, 9), 9u);
        ExpectPieces(file, bytes, 9, {5, 70000, 0, 3, 100000});
        ASSERT_EQ(file.Read(chunk, 9), 9u);
        EXPECT_EQ(fixture::Bytes(chunk, chunk + 9),
                  fixture::Bytes(bytes.begin() + 170017, bytes.begin() + 170026));
        ExpectPieces(file, bytes, 170026, {20, 30000});
        file.Seek(131000, CFile::begin);
        ExpectPieces(file, bytes, 131000, {1, 64 * 1024, 7});
        file.Seek(0, CFile::begin);
        ASSERT_EQ(file.Read(chunk, 9), 9u);
        EXPECT_EQ(fixture::Bytes(chunk, chunk + 9),
                  fixture::Bytes(bytes.begin(), bytes.begin() + 9));
    }
}

TEST(CFile, ReadsPiecesOfAFileThatGrowsAsItWasWhenOpened)
{
    const fixture::Bytes bytes = fixture::Numbered(100);
    CFile file;
    ASSERT_NO_FATAL_FAILURE(OpenThenGrow(file, bytes, "growing-pieces.bin"));
    ExpectPieces(file, bytes, 0, {60, 60, 60});
    unsigned char byte;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
}

TEST(CFile, NoBytesInMemoryReadAsAnEmptyFile)
{
    CFile file;
    ASSERT_TRUE(file.OpenMemory("empty.abc", nullptr, 0));
    unsigned char byte;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    file.Close();
    EXPECT_THROW(file.Read(&byte, 1), CFileException);
}

} // namespace
