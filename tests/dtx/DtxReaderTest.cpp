// The layout of a sound texture read to its last field, the command string's limits, and the
// mip chain of each format.
#include "dtx/DtxReader.h"
#include "dtx/DtxFileError.h"
#include "tests/fixtures/DtxFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace
{

using namespace fixture;

// The fields are set in the fixture's description, built to bytes and read back. A negative angle
// and a fractional type are among them, so a field read with the wrong sign, width or offset shows
// up in the checks.
TEST(DtxReader, ReadsEveryHeaderField)
{
    DtxDescription file;
    file.width = 16;
    file.height = 8;
    file.mipCount = 3;
    file.flags = 0x188;
    file.userFlags = 73;
    file.textureGroup = 3;
    file.mipsToUse = 1;
    file.format = kDtxDxt5;
    file.nonS3tcMipOffset = 1;
    file.uiMipOffset = 2;
    file.texturePriority = 4;
    file.detailScale = 5.0f;
    file.detailAngle = -90;
    file.command = "alpharef 96";
    const DtxTexture texture = ReadDtx(file.Build(), "t.dtx");

    const DtxHeader& header = texture.header;
    // resType, version and sections are not set above: these values come from what the fixture
    // writes by default.
    EXPECT_EQ(header.resType, 0u);
    EXPECT_EQ(header.version, -5);
    EXPECT_EQ(header.width, 16);
    EXPECT_EQ(header.height, 8);
    EXPECT_EQ(header.mipCount, 3);
    EXPECT_EQ(header.sections, 0);
    EXPECT_EQ(header.flags, 0x188u);
    EXPECT_EQ(header.userFlags, 73u);
    EXPECT_EQ(header.textureGroup, 3);
    EXPECT_EQ(header.mipsToUse, 1);
    EXPECT_EQ(header.format, DtxFormat::Dxt5);
    EXPECT_EQ(header.nonS3tcMipOffset, 1);
    EXPECT_EQ(header.uiMipOffset, 2);
    EXPECT_EQ(header.texturePriority, 4);
    EXPECT_EQ(header.detailScale, 5.0f);
    EXPECT_EQ(header.detailAngle, -90);
    EXPECT_EQ(header.command, "alpharef 96");
    EXPECT_TRUE(header.commandTerminated);
    // The file holds three mips, but its mipsToUse of 1 limits how many are used.
    EXPECT_EQ(texture.MipsUsed(), 1u);
}

TEST(DtxReader, PlacesEachMipOfEveryFormatRightAfterThePrevious)
{
    struct Case
    {
        std::uint8_t format;
        // Bytes per level: 32-bit takes 4 a texel, so 8x4 is 128. The compressed formats take
        // whole 4x4 blocks of 8 bytes (DXT1) or 16: 8x4 is two blocks, and each smaller level
        // still fills one.
        std::uint64_t sizes[4]; // 8x4, 4x2, 2x1, 1x1
    };
    for (const Case& c : {Case{kDtx32Bit, {128, 32, 8, 4}}, Case{kDtxDxt1, {16, 8, 8, 8}},
                          Case{kDtxDxt3, {32, 16, 16, 16}}, Case{kDtxDxt5, {32, 16, 16, 16}}})
    {
        SCOPED_TRACE(int{c.format});
        const Bytes bytes = MakeDtx(c.format, 8, 4);
        const DtxTexture texture = ReadDtx(bytes, "t.dtx");
        ASSERT_EQ(texture.mips.size(), 4u);
        // Mip 0 starts right after the 164 header bytes.
        std::uint64_t offset = 164;
        // Each side halves but stops at 1, so 2x1 is followed by 1x1.
        const std::uint32_t sides[4][2] = {{8, 4}, {4, 2}, {2, 1}, {1, 1}};
        for (unsigned level = 0; level < 4; ++level)
        {
            EXPECT_EQ(texture.mips[level].width, sides[level][0]);
            EXPECT_EQ(texture.mips[level].height, sides[level][1]);
            EXPECT_EQ(texture.mips[level].offset, offset);
            EXPECT_EQ(texture.mips[level].bytes, c.sizes[level]);
            offset += c.sizes[level];
        }
        // The summed sizes must end exactly at the file's end, with no padding between levels or
        // after them.
        EXPECT_EQ(offset, bytes.size());
        EXPECT_EQ(texture.mip0, Bytes(bytes.begin() + 164, bytes.begin() + 164 + c.sizes[0]));
        EXPECT_EQ(texture.MipsUsed(), 4u);
    }
}

TEST(DtxReader, ReadsTheCommandOnlyUpToItsNul)
{
    DtxDescription file;
    // The explicit length of 22 keeps the bytes past the NUL: 15 of text, the NUL and 6 left over.
    // Without it the string would end at the NUL and test nothing.
    file.command = std::string("Detailtex a.dtx\0YUY2\xCD\xCD", 22);
    EXPECT_EQ(ReadDtx(file.Build(), "t.dtx").header.command, "Detailtex a.dtx");
}

TEST(DtxReader, TellsOfACommandWithoutNulAndStopsAtTheHeaderEnd)
{
    DtxDescription file;
    // 128 characters fill the whole command field, leaving no room for a NUL. A read that looked
    // further for one would run into the mip bytes.
    file.command = std::string(128, 'x');
    const DtxTexture texture = ReadDtx(file.Build(), "t.dtx");
    EXPECT_FALSE(texture.header.commandTerminated);
    EXPECT_EQ(texture.header.command, std::string(128, 'x'));
}

TEST(DtxReader, TakesTheLargestSideWithOneMip)
{
    // A chain need not go down to 1x1: this size could have 13 levels and has one.
    const DtxTexture texture = ReadDtx(OneMipDtx(kDtx32Bit, 4096, 1).Build(), "t.dtx");
    EXPECT_EQ(texture.mips[0].bytes, 4096u * 4);
}

TEST(DtxReader, ReadsAFileAsItReadsMemory)
{
    const Bytes bytes = MakeDtx(kDtxDxt1, 16, 16);
    const auto path = std::filesystem::temp_directory_path() / "vornick-dtx-reader-test.dtx";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes the buffered bytes, so it has to come before the read.
    std::fclose(file);
    const DtxTexture texture = ReadDtxFile(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(texture.mip0, ReadDtx(bytes, "t.dtx").mip0);
    // 16, 8, 4, 2 and 1 make five levels.
    EXPECT_EQ(texture.mips.size(), 5u);
}

TEST(DtxReader, RefusesAFileThatCannotBeRead)
{
    try
    {
        ReadDtxFile("/nonexistent/skin.dtx");
        // FAIL records the failure and returns; it throws nothing, so the catch below does not see
        // it.
        FAIL() << "no error";
    }
    catch (const CDtxFileError& error)
    {
        EXPECT_EQ(error.GetKind(), CDtxFileError::Kind::CannotRead);
        EXPECT_NE(std::string(error.what()).find("/nonexistent/skin.dtx"), std::string::npos);
    }
}

TEST(DtxReader, StopsReadingAFileLargerThanTheLargestTexture)
{
    // A device has no end: the read stops once it holds more than any texture can.
    try
    {
        ReadDtxFile("/dev/zero");
        FAIL() << "no error";
    }
    catch (const CDtxFileError& error)
    {
        // A header of zeros would also have a wrong version, so this kind shows that the size
        // limit is reported first.
        EXPECT_EQ(error.GetKind(), CDtxFileError::Kind::TrailingBytes) << error.what();
        EXPECT_EQ(error.Field(), "file size");
    }
}

// A model's bytes would read as a texture of a nonsense version; they are told as a model's.
TEST(DtxReader, TellsAModelFromATexture)
{
    // The text model opens with a line break and spaces, and is shorter than a texture header: it
    // has to be told as a model before its length is held against it.
    const std::string lta = "\n  (lt-model-0 )";
    const Bytes ltaBytes(lta.begin(), lta.end());
    Bytes abc = {6, 0, 'H', 'E', 'A', 'D', 'E', 'R'};
    // Padded past 164 bytes, so that the binary model is not simply too short to be a texture.
    abc.resize(200, 0);
    for (const Bytes& model : {abc, ltaBytes})
    {
        try
        {
            ReadDtx(model, "model.dtx");
            FAIL() << "no error";
        }
        catch (const CDtxFileError& error)
        {
            EXPECT_EQ(error.GetKind(), CDtxFileError::Kind::NotATexture) << error.what();
        }
    }
    // A texture whose first bytes are zero is read as one.
    EXPECT_NO_THROW(ReadDtx(MakeDtx(kDtx32Bit, 4, 4), "t.dtx"));
}

} // namespace
