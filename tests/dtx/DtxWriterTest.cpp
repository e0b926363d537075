// Textures written from pictures and read back by our reader: 32-bit exactly, the compressed
// formats within the block encoder's error, the mips by the floor of the 2x2 mean, and the sizes
// no texture can have refused.
#include "dtx/DtxWriter.h"
#include "dtx/DtxDecoder.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxHeaderBytes.h"
#include "dtx/DtxReader.h"
#include "dtx/DtxWriteError.h"
#include "tests/fixtures/PictureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

using namespace fixture;

RgbaPicture DecodeLevel(const DtxTexture& texture, std::span<const std::uint8_t> file,
                        unsigned level)
{
    const DtxMip& mip = texture.mips.at(level);
    return DecodeMip(texture.header.format, mip.width, mip.height,
                     file.subspan(mip.offset, mip.bytes));
}

TEST(DtxWriter, Writes32BitTexelsAndEveryMipExactly)
{
    for (const auto& [width, height] : {std::pair{16u, 8u}, {8u, 2u}, {1u, 4u}, {1u, 1u}})
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const RgbaPicture picture = NoisePicture(width, height);
        const std::vector<std::uint8_t> file = WriteDtx(picture, DtxFormat::Bgra32);
        const DtxTexture texture = ReadDtx(file, "t.dtx");
        const unsigned mips = std::min(4u, DtxMipLevels(width, height));
        ASSERT_EQ(texture.header.mipCount, mips);
        EXPECT_EQ(texture.header.format, DtxFormat::Bgra32);
        EXPECT_EQ(texture.mip0, BgraBytes(picture));
        const std::vector<RgbaPicture> chain = FloorMeanChain(picture, mips);
        for (unsigned level = 0; level < mips; ++level)
        {
            const RgbaPicture read = DecodeLevel(texture, file, level);
            EXPECT_EQ(read.width, chain[level].width) << "mip " << level;
            EXPECT_EQ(read.height, chain[level].height) << "mip " << level;
            EXPECT_EQ(read.rgba, chain[level].rgba) << "mip " << level;
        }
    }
}

// Worked by hand: a rounded mean would give 3 where the floor gives 2, 1 where it gives 0, and
// 7 where it gives 6.
TEST(DtxWriter, MakesEachMipFromTheOneAboveByTheFloorOfTheMean)
{
    const RgbaPicture square{2, 2, {1, 0, 255, 7, 2, 0, 254, 7, 3, 1, 255, 7, 5, 2, 254, 6}};
    const std::vector<std::uint8_t> file = WriteDtx(square, DtxFormat::Bgra32);
    EXPECT_EQ(DecodeLevel(ReadDtx(file, "t.dtx"), file, 1).rgba,
              (std::vector<std::uint8_t>{2, 0, 254, 6}));

    // 4x1 halves to 2x1 {0, 1}, then to 1x1 {0}: made from mip 0 it would be 1.
    const RgbaPicture row{4, 1, {0, 9, 0, 0, 1, 9, 0, 0, 1, 9, 0, 0, 2, 9, 0, 0}};
    const std::vector<std::uint8_t> rowFile = WriteDtx(row, DtxFormat::Bgra32);
    const DtxTexture rowTexture = ReadDtx(rowFile, "t.dtx");
    ASSERT_EQ(rowTexture.header.mipCount, 3);
    EXPECT_EQ(DecodeLevel(rowTexture, rowFile, 1).rgba,
              (std::vector<std::uint8_t>{0, 9, 0, 0, 1, 9, 0, 0}));
    EXPECT_EQ(DecodeLevel(rowTexture, rowFile, 2).rgba, (std::vector<std::uint8_t>{0, 9, 0, 0}));
}

struct Error
{
    double mean = 0;
    int most = 0;
};

// The error of each channel in `channels` over the texels where `counted` holds.
template <typename Counted>
Error Compare(const RgbaPicture& want, const RgbaPicture& got, std::initializer_list<int> channels,
              Counted counted)
{
    Error error;
    std::uint64_t sum = 0, values = 0;
    for (std::size_t i = 0; i < want.rgba.size(); i += 4)
    {
        if (!counted(want.rgba[i + 3]))
            continue;
        for (const int c : channels)
        {
            const int off = std::abs(int{want.rgba[i + c]} - int{got.rgba[i + c]});
            sum += off;
            ++values;
            error.most = std::max(error.most, off);
        }
    }
    error.mean = values ? double(sum) / double(values) : 0;
    return error;
}

TEST(DtxWriter, CompressesEveryLevelWithinTheEncodersError)
{
    struct Case
    {
        DtxFormat format;
        std::uint32_t width, height;
        RgbaPicture picture;
        int alphaMost; // the largest alpha error the format allows
    };
    // DXT1's alpha is one bit: 0 below 128, else 255. DXT3 rounds alpha to 4 bits (17 a step);
    // DXT5 interpolates it in seven steps between two end values of each block, half a step of
    // 0 to 255 being 18, and a block of one alpha has it as an end value.
    const Case cases[] = {
        {DtxFormat::Dxt1, 64, 32, SmoothPicture(64, 32), 0},
        // Large enough for its rows of blocks to be shared among threads.
        {DtxFormat::Dxt1, 256, 256, SmoothPicture(256, 256), 0},
        {DtxFormat::Dxt1, 32, 32, SmoothPicture(32, 32, 255, true), 0},
        {DtxFormat::Dxt1, 8, 2, SmoothPicture(8, 2), 0},
        {DtxFormat::Dxt3, 32, 16, SmoothPicture(32, 16, 255, true), 8},
        {DtxFormat::Dxt3, 2, 8, SmoothPicture(2, 8, 90), 8},
        {DtxFormat::Dxt5, 32, 32, SmoothPicture(32, 32, 255, true), 18},
        {DtxFormat::Dxt5, 4, 4, SmoothPicture(4, 4, 200), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(DtxFormatName(c.format)) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const std::vector<std::uint8_t> file = WriteDtx(c.picture, c.format);
        const DtxTexture texture = ReadDtx(file, "t.dtx");
        EXPECT_EQ(texture.header.format, c.format);
        const std::vector<RgbaPicture> chain = FloorMeanChain(c.picture, texture.header.mipCount);
        for (unsigned level = 0; level < texture.header.mipCount; ++level)
        {
            SCOPED_TRACE("mip " + std::to_string(level));
            const RgbaPicture got = DecodeLevel(texture, file, level);
            const RgbaPicture& want = chain[level];
            ASSERT_EQ(got.rgba.size(), want.rgba.size());
            const auto visible = [&](std::uint8_t alpha)
            { return c.format != DtxFormat::Dxt1 || alpha >= 128; };
            const Error colour = Compare(want, got, {0, 1, 2}, visible);
            // A block holds four colours on a line: the few blocks of a small level, whose
            // texels span more of the picture's colours, fit it least well.
            EXPECT_LE(colour.mean, 8.0);
            EXPECT_LE(colour.most, 24);
            if (c.format == DtxFormat::Dxt1)
            {
                for (std::size_t i = 3; i < want.rgba.size(); i += 4)
                    ASSERT_EQ(got.rgba[i], want.rgba[i] < 128 ? 0 : 255) << "texel " << i / 4;
            }
            else
            {
                const auto all = [](std::uint8_t) { return true; };
                EXPECT_LE(Compare(want, got, {3}, all).most, c.alphaMost);
            }
        }
    }
}

TEST(DtxWriter, RefusesASizeNoTextureHasNamingIt)
{
    struct Case
    {
        std::uint32_t width, height;
    };
    for (const Case& c : {Case{0, 4}, Case{4, 0}, Case{0, 0}, Case{3, 4}, Case{256, 96},
                          Case{8192, 8}, Case{4096, 8192}, Case{65536, 1}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RgbaPicture picture{c.width, c.height, {}};
        if (std::uint64_t{c.width} * c.height <= 65536)
            picture.rgba.resize(std::size_t{c.width} * c.height * 4);
        try
        {
            WriteDtx(picture, DtxFormat::Dxt1);
            ADD_FAILURE() << "written";
        }
        catch (const CDtxWriteError& error)
        {
            EXPECT_EQ(error.GetKind(), CDtxWriteError::Kind::BadSize);
            EXPECT_EQ(error.Width(), c.width);
            EXPECT_EQ(error.Height(), c.height);
            EXPECT_NE(std::string(error.what())
                          .find(std::to_string(c.width) + "x" + std::to_string(c.height)),
                      std::string::npos);
        }
    }
    RgbaPicture shortPicture{4, 4, std::vector<std::uint8_t>(60)};
    try
    {
        WriteDtx(shortPicture, DtxFormat::Bgra32);
        ADD_FAILURE() << "written";
    }
    catch (const CDtxWriteError& error)
    {
        EXPECT_EQ(error.GetKind(), CDtxWriteError::Kind::PictureMismatch);
    }
}

TEST(DtxWriter, WritesAFileInPlaceOfAnyThereAndLeavesItOnAFailure)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dtx-writer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "skin.dtx").string();
    std::ofstream(path) << "old";
    const RgbaPicture picture = SmoothPicture(8, 8);
    WriteDtxFile(picture, DtxFormat::Dxt5, NewDtxHeader(), path);
    const DtxTexture texture = ReadDtxFile(path);
    EXPECT_EQ(texture.header.format, DtxFormat::Dxt5);
    EXPECT_EQ(texture.header.width, 8);

    // A folder in the way of the file cannot be replaced: the write fails and leaves nothing.
    const std::filesystem::path inTheWay = folder / "taken.dtx";
    std::filesystem::create_directories(inTheWay / "inside");
    try
    {
        WriteDtxFile(picture, DtxFormat::Bgra32, NewDtxHeader(), inTheWay.string());
        ADD_FAILURE() << "written";
    }
    catch (const CDtxWriteError& error)
    {
        EXPECT_EQ(error.GetKind(), CDtxWriteError::Kind::CannotWrite);
    }
    EXPECT_TRUE(std::filesystem::is_directory(inTheWay / "inside"));
    EXPECT_FALSE(std::filesystem::exists(inTheWay.string() + ".part"));
    try
    {
        WriteDtxFile(picture, DtxFormat::Bgra32, NewDtxHeader(), (folder / "no/such.dtx").string());
        ADD_FAILURE() << "written";
    }
    catch (const CDtxWriteError& error)
    {
        EXPECT_EQ(error.GetKind(), CDtxWriteError::Kind::CannotWrite);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
