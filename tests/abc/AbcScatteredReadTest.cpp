// The gathered read under the node tracks: more places than one batch holds, read in file order,
// and a stretch that runs past the file refused before any of it is read.
#include "abc/AbcScatteredRead.h"
#include "tests/fixtures/AbcFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(CAbcScatteredRead, FillsMorePlacesThanABatchInFileOrder)
{
    // 3000 places of 1 to 60 bytes: three batches, most of them past the file's buffer.
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
    for (std::size_t i = 0; i < 3000; ++i)
        total += sizes.emplace_back(1 + i * 37 % 60);
    const fixture::Bytes bytes = fixture::Numbered(total + 5);
    CFile file;
    ASSERT_TRUE(file.Open(fixture::WriteTempFile(bytes, "scattered.bin").c_str(), CFile::modeRead));
    CAbcCursor cursor(file);
    cursor.SetSection("Animation");
    ASSERT_EQ(cursor.U32(), 0x150E0700u);

    std::vector<fixture::Bytes> places;
    for (const std::size_t size : sizes)
        places.emplace_back(size);
    CAbcScatteredRead read(cursor);
    for (fixture::Bytes& place : places)
        read.Add(place.data(), place.size());
    read.Finish();

    EXPECT_EQ(cursor.Position(), 4 + total);
    fixture::Bytes joined;
    for (const fixture::Bytes& place : places)
        joined.insert(joined.end(), place.begin(), place.end());
    EXPECT_EQ(joined, fixture::Bytes(bytes.begin() + 4, bytes.begin() + 4 + total));
    EXPECT_EQ(cursor.U8(), bytes[4 + total]);
}

TEST(CAbcScatteredRead, RefusesAStretchPastTheEndOfTheFile)
{
    const fixture::Bytes bytes = fixture::Numbered(100);
    CFile file;
    ASSERT_TRUE(file.OpenMemory("short.abc", bytes.data(), bytes.size()));
    CAbcCursor cursor(file);
    cursor.SetSection("Animation");
    cursor.SetRecord("animation", 2);
    cursor.Seek(10);
    fixture::Bytes first(50);
    fixture::Bytes second(41, 0xEE);
    CAbcScatteredRead read(cursor);
    read.Add(first.data(), first.size());
    read.Add(second.data(), second.size());
    try
    {
        read.Finish();
        FAIL() << "a stretch of 91 bytes at offset 10 of 100 was read";
    }
    catch (const CAbcFileError& error)
    {
        EXPECT_EQ(error.Where(), "Animation section, animation 2");
        EXPECT_EQ(error.Problem(), "the file ends at offset 100, but 91 more bytes are needed at "
                                   "offset 10");
        EXPECT_EQ(error.Offset(), 10u);
    }
    EXPECT_EQ(cursor.Position(), 10u);
    EXPECT_EQ(second, fixture::Bytes(41, 0xEE));
}

} // namespace
