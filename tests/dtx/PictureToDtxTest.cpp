// The texture the converter writes for a picture: a new one's header, another texture's header
// kept byte for byte with only the size, format and mip counts changed, the unused zero alpha
// written zero again, and a 32-bit texture taken to a picture and back the same file.
#include "dtx/PictureToDtx.h"
#include "dtx/DtxDecoder.h"
#include "dtx/DtxFileError.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxReader.h"
#include "dtx/DtxWriteError.h"
#include "tests/fixtures/DtxFixture.h"
#include "tests/fixtures/PictureFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace fixture;

// A texture with every header field set and left-over bytes after the command string's NUL, as
// the game's own files have.
DtxDescription KeptFields(std::uint8_t format, std::uint16_t width, std::uint16_t height)
{
    // Three mips with two of them to use let a small picture force a cut of either count: 2x1 has
    // room for two levels, 1x1 for one.
    DtxDescription file;
    file.format = format;
    file.width = width;
    file.height = height;
    file.mipCount = 3;
    file.flags = 0x188;
    file.userFlags = 73;
    file.textureGroup = 3;
    file.mipsToUse = 2;
    file.nonS3tcMipOffset = 1;
    file.uiMipOffset = 2;
    file.texturePriority = 4;
    file.detailScale = 5.0f;
    file.detailAngle = -90;
    // The length of 20 takes in the 11 characters, the NUL and 8 bytes after it, which a header
    // kept byte for byte must still hold.
    file.command = std::string("alpharef 96\0YUY2\x8b\x01\xcd\xcd", 20);
    return file;
}

// A 32-bit texture whose mips are the floor means of its mip 0, as every real one's are.
DtxDescription Floor32Bit(DtxDescription file, const RgbaPicture& picture)
{
    // The format and size given in `file` are overwritten here, so a caller may pass 0 for the
    // sides. Its mipCount is used as it stands and must not exceed the levels the picture can
    // have.
    file.format = kDtx32Bit;
    file.width = static_cast<std::uint16_t>(picture.width);
    file.height = static_cast<std::uint16_t>(picture.height);
    for (const RgbaPicture& level : FloorMeanChain(picture, file.mipCount))
        file.mips.push_back(BgraBytes(level));
    return file;
}

TEST(PictureToDtx, WritesANewTextureWithTheDefaultHeader)
{
    struct Case
    {
        std::uint32_t width, height;
        std::uint16_t mips;
    };
    // A new texture gets at most four mips, fewer where the chain reaches 1x1 sooner: 512x256
    // stops at 4, 8x2 goes 8x2, 4x1, 2x1, 1x1, and 2x2 has only two levels.
    for (const Case& c : {Case{512, 256, 4}, Case{8, 2, 4}, Case{2, 2, 2}, Case{1, 1, 1}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // No original and no format asked for: the result is 32-bit.
        const DtxFromPicture written =
            PictureToDtx(SmoothPicture(c.width, c.height), nullptr, std::nullopt);
        DtxDescription expected;
        expected.width = static_cast<std::uint16_t>(c.width);
        expected.height = static_cast<std::uint16_t>(c.height);
        expected.mipCount = c.mips;
        expected.format = kDtx32Bit;
        // The command field of a new texture is zero over its full 128 bytes.
        expected.command = std::string(128, '\0');
        const Bytes header = expected.Build();
        ASSERT_GE(written.bytes.size(), 164u);
        // Only the 164 header bytes are compared, as the expected texture is not given the
        // picture's mips.
        EXPECT_EQ(Bytes(written.bytes.begin(), written.bytes.begin() + 164),
                  Bytes(header.begin(), header.begin() + 164));
        EXPECT_TRUE(written.plan.warnings.empty());
        EXPECT_EQ(ReadDtx(written.bytes, "new.dtx").header.mipCount, c.mips);
    }
    const DtxFromPicture dxt3 = PictureToDtx(SmoothPicture(8, 8), nullptr, DtxFormat::Dxt3);
    EXPECT_EQ(ReadDtx(dxt3.bytes, "new.dtx").header.format, DtxFormat::Dxt3);
}

TEST(PictureToDtx, KeepsTheOriginalHeaderByteForByteButSizeFormatAndMipCounts)
{
    // The original is DXT5 at 16x8, with 3 mips of which 2 are used. The cases below differ from
    // it in size, in format or in both.
    const Bytes original = KeptFields(kDtxDxt5, 16, 8).Build();
    const DtxOriginal like{original, "skin.dtx"};
    struct Case
    {
        std::optional<DtxFormat> asked;
        std::uint32_t width, height;
        std::uint8_t format, mips, mipsToUse;
        Warnings warnings;
    };
    // With no format asked for, the original's is kept. A 2x1 picture has two levels, so 3 mips
    // become 2 while mipsToUse stays at 2; at 1x1 both fall to 1, each with its own warning. A
    // warning's numbers are the new count, then the old.
    const Case cases[] = {
        {std::nullopt, 32, 16, kDtxDxt5, 3, 2, {}},
        {DtxFormat::Dxt1, 16, 8, kDtxDxt1, 3, 2, {}},
        {DtxFormat::Bgra32,
         2,
         1,
         kDtx32Bit,
         2,
         2,
         {{WarningKind::DtxMipCountCut, "skin.dtx", 2, 3}}},
        {std::nullopt,
         1,
         1,
         kDtxDxt5,
         1,
         1,
         {{WarningKind::DtxMipCountCut, "skin.dtx", 1, 3},
          {WarningKind::DtxMipsToUseCut, "skin.dtx", 1, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const DtxFromPicture written =
            PictureToDtx(SmoothPicture(c.width, c.height), &like, c.asked);
        // The expected header starts as a copy of the original's, and only the bytes that may
        // change are patched. Any other difference, even in the bytes after the command's NUL,
        // fails the comparison.
        Bytes expected(original.begin(), original.begin() + 164);
        // Sides are 16-bit with the low byte first: 32 is stored as 0x20, 0x00.
        expected[0x08] = static_cast<std::uint8_t>(c.width);
        expected[0x09] = static_cast<std::uint8_t>(c.width >> 8);
        expected[0x0A] = static_cast<std::uint8_t>(c.height);
        expected[0x0B] = static_cast<std::uint8_t>(c.height >> 8);
        expected[0x0C] = c.mips;
        expected[0x19] = c.mipsToUse;
        expected[0x1A] = c.format;
        ASSERT_GE(written.bytes.size(), 164u);
        EXPECT_EQ(Bytes(written.bytes.begin(), written.bytes.begin() + 164), expected);
        EXPECT_EQ(written.plan.header.mipCount, c.mips);
        EXPECT_EQ(written.plan.warnings, c.warnings);
        const DtxTexture read = ReadDtx(written.bytes, "out.dtx");
        EXPECT_EQ(read.header.command, "alpharef 96");
    }
}

TEST(PictureToDtx, Takes32BitTexturesToAPictureAndBackTheSameFile)
{
    // Opaque, unused and partly transparent alpha: only the zero one is changed on the way to the
    // picture and has to be restored on the way back.
    for (const std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{0}, std::uint8_t{211}})
    {
        SCOPED_TRACE(int{alpha});
        // The sides of 0 are replaced by the picture's 32x16. The mips are floor means, as the
        // writer makes them, so they can be rebuilt from mip 0 alone.
        const Bytes original =
            Floor32Bit(KeptFields(kDtx32Bit, 0, 0), SmoothPicture(32, 16, alpha)).Build();
        // The picture as the converter makes it from the texture: an unused alpha shows opaque.
        RgbaPicture picture = DecodeMip0(ReadDtx(original, "skin.dtx"));
        // With every alpha 0 this makes them all 255. The original's bytes are then the only sign
        // that zeros must be written again.
        MakeUnusedAlphaOpaque(picture);
        const DtxOriginal like{original, "skin.dtx"};
        const DtxFromPicture written = PictureToDtx(picture, &like, std::nullopt);
        EXPECT_EQ(written.plan.alphaWrittenZero, alpha == 0);
        // The whole file is compared, so the header and all three mips must match as well as mip
        // 0.
        EXPECT_EQ(written.bytes, original);
    }
}

TEST(PictureToDtx, WritesAlphaZeroAgainOnlyWhereTheOriginalLeftItUnused)
{
    struct Case
    {
        const char* name;
        std::uint8_t originalFormat;
        std::uint8_t originalAlpha; // of every texel of the original's mip 0
        std::optional<DtxFormat> asked;
        bool pictureOpaque;
        bool writtenZero;
    };
    // Zero is written again when the original's alpha is zero throughout, the picture is opaque,
    // and neither format is DXT1. There alpha is one bit, and zero makes a texel transparent and
    // costs it its colour.
    const Case cases[] = {
        {"32-bit unused alpha", kDtx32Bit, 0, std::nullopt, true, true},
        {"32-bit to DXT5", kDtx32Bit, 0, DtxFormat::Dxt5, true, true},
        {"DXT3 unused alpha", kDtxDxt3, 0, std::nullopt, true, true},
        {"DXT5 to 32-bit", kDtxDxt5, 0, DtxFormat::Bgra32, true, true},
        {"never in DXT1", kDtx32Bit, 0, DtxFormat::Dxt1, true, false},
        {"nor from DXT1", kDtxDxt1, 0, DtxFormat::Bgra32, true, false},
        {"a repainted alpha", kDtx32Bit, 0, std::nullopt, false, false},
        {"an alpha in use", kDtx32Bit, 255, std::nullopt, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every original is 8x8 with one mip; its blocks are built so that every texel's alpha
        // decodes to `originalAlpha`.
        Bytes mip0;
        if (c.originalFormat == kDtx32Bit)
            mip0 = BgraBytes(SmoothPicture(8, 8, c.originalAlpha));
        // 8x8 is four 4x4 blocks. The format test in the condition keeps the loop from running for
        // a 32-bit original, whose mip is already whole.
        for (int block = 0; block < 4 && c.originalFormat != kDtx32Bit; ++block)
        {
            // DXT1 has no alpha bytes; DXT3 and DXT5 put 8 before the colour. In DXT5 all zeros
            // mean both end values are 0 and every index picks the first, so each texel decodes to
            // 0.
            Bytes alpha(c.originalFormat == kDtxDxt1 ? 0 : 8, 0); // explicit 0, or a0 = a1 = 0
            if (c.originalFormat == kDtxDxt5 && c.originalAlpha)
                alpha[0] = alpha[1] = c.originalAlpha;
            // Colours 0x0000 and 0xFFFF: a DXT1 block in three-colour mode, index 3 transparent.
            const Bytes colour = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
            mip0.insert(mip0.end(), alpha.begin(), alpha.end());
            mip0.insert(mip0.end(), colour.begin(), colour.end());
        }
        const Bytes original = OneMipDtx(c.originalFormat, 8, 8, mip0).Build();
        RgbaPicture picture = SmoothPicture(8, 8, 255);
        // One texel that is not opaque is enough to show the alpha was painted, so the picture's
        // alpha has to be written as it is.
        if (!c.pictureOpaque)
            picture.rgba[3] = 128;
        const DtxOriginal like{original, "skin.dtx"};
        const DtxFromPicture written = PictureToDtx(picture, &like, c.asked);
        EXPECT_EQ(written.plan.alphaWrittenZero, c.writtenZero);
        const RgbaPicture read = DecodeMip0(ReadDtx(written.bytes, "out.dtx"));
        // Counting the zeros in the decoded result checks the file itself and not just the plan:
        // all 64 texels or none.
        std::size_t zero = 0;
        for (std::size_t i = 3; i < read.rgba.size(); i += 4)
            zero += read.rgba[i] == 0;
        EXPECT_EQ(zero, c.writtenZero ? 64u : 0u);
    }
}

TEST(PictureToDtx, CountsTheTexelsDxt1CutToOneBitOfAlpha)
{
    RgbaPicture picture = SmoothPicture(8, 8, 255, true);
    std::uint64_t partly = 0;
    // Alphas of 0 and 255 survive in one bit; only values between them lose something and are
    // counted.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        partly += picture.rgba[i] != 0 && picture.rgba[i] != 255;
    // Without a partly transparent texel the warning below would have nothing to count.
    ASSERT_GT(partly, 0u);
    const DtxPlan plan = PlanPictureToDtx(picture, nullptr, DtxFormat::Dxt1);
    // The count is the warning's last number; the name is empty, as there is no original to tell
    // of.
    EXPECT_EQ(plan.warnings, (Warnings{{WarningKind::DtxAlphaCutToOneBit, {}, 0, partly}}));
    EXPECT_TRUE(PlanPictureToDtx(picture, nullptr, DtxFormat::Dxt5).warnings.empty());
}

TEST(PictureToDtx, RefusesAnOriginalThatIsNoTextureAndAPictureOfNoTexturesSize)
{
    // 200 bytes are longer than a header, so the refusal comes from the version, which reads as
    // 0x11111111, and not from the length.
    const Bytes notTexture(200, 0x11);
    const DtxOriginal like{notTexture, "skin.png"};
    try
    {
        PictureToDtx(SmoothPicture(8, 8), &like, std::nullopt);
        ADD_FAILURE() << "written";
    }
    catch (const CDtxFileError& error)
    {
        EXPECT_EQ(error.GetKind(), CDtxFileError::Kind::UnsupportedVersion);
    }
    try
    {
        // 24 is not a power of two. The plan alone refuses it, before any texture is written.
        PlanPictureToDtx(SmoothPicture(24, 8), nullptr, std::nullopt);
        ADD_FAILURE() << "planned";
    }
    catch (const CDtxWriteError& error)
    {
        EXPECT_EQ(error.GetKind(), CDtxWriteError::Kind::BadSize);
    }
}

// The names a format is asked for by, in any letter case.
TEST(PictureToDtx, KnowsEachFormatByItsName)
{
    struct Case
    {
        const char* name;
        std::optional<DtxFormat> format;
    };
    // The match is on the whole name: "32bit" lacks its hyphen and "dxt" its number. An unknown or
    // empty name gives no format and does not throw.
    for (const Case& c :
         {Case{"32-bit", DtxFormat::Bgra32}, Case{"DXT1", DtxFormat::Dxt1},
          Case{"dxt3", DtxFormat::Dxt3}, Case{"Dxt5", DtxFormat::Dxt5}, Case{"dxt2", std::nullopt},
          Case{"32bit", std::nullopt}, Case{"dxt", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(DtxFormatNamed(c.name), c.format) << c.name;
}

} // namespace
