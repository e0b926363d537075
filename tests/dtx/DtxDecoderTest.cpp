// Each pixel format decoded to pixels worked out by hand from the format's integer arithmetic:
// red 0xF800 expands to (255, 0, 0) and grey 0x7BEF to (123, 125, 123).
#include "dtx/DtxDecoder.h"
#include "dtx/DtxReader.h"
#include "dtx/RgbaPicture.h"
#include "tests/fixtures/DtxFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using namespace fixture;
using Rgba = std::array<int, 4>;

Rgba At(const RgbaPicture& picture, unsigned x, unsigned y)
{
    const std::size_t i = (std::size_t{y} * picture.width + x) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]};
}

// A colour block whose texel at column x uses index x in every row.
Bytes ColourBlock(std::uint16_t c0, std::uint16_t c1)
{
    return {std::uint8_t(c0),
            std::uint8_t(c0 >> 8),
            std::uint8_t(c1),
            std::uint8_t(c1 >> 8),
            0xE4,
            0xE4,
            0xE4,
            0xE4};
}

constexpr std::uint16_t kRed = 0xF800, kGrey = 0x7BEF;

void ExpectColumns(const RgbaPicture& picture, const std::array<Rgba, 4>& columns)
{
    for (unsigned y = 0; y < 4; ++y)
    {
        for (unsigned x = 0; x < 4; ++x)
            EXPECT_EQ(At(picture, x, y), columns[x]) << "texel " << x << ", " << y;
    }
}

TEST(DtxDecoder, Dxt1WithC0AboveC1HasFourColours)
{
    const RgbaPicture picture = DecodeMip(DtxFormat::Dxt1, 4, 4, ColourBlock(kRed, kGrey));
    // (2*255 + 123 + 1) / 3 = 211, (125 + 1) / 3 = 42, (123 + 1) / 3 = 41; then the other third.
    ExpectColumns(picture, {Rgba{255, 0, 0, 255}, Rgba{123, 125, 123, 255}, Rgba{211, 42, 41, 255},
                            Rgba{167, 83, 82, 255}});
}

TEST(DtxDecoder, Dxt1WithC0NotAboveC1HasThreeColoursAndTransparentBlack)
{
    ExpectColumns(
        DecodeMip(DtxFormat::Dxt1, 4, 4, ColourBlock(kGrey, kRed)),
        {Rgba{123, 125, 123, 255}, Rgba{255, 0, 0, 255}, Rgba{189, 62, 61, 255}, Rgba{0, 0, 0, 0}});
    // Equal end colours are the three-colour mode too.
    ExpectColumns(
        DecodeMip(DtxFormat::Dxt1, 4, 4, ColourBlock(kRed, kRed)),
        {Rgba{255, 0, 0, 255}, Rgba{255, 0, 0, 255}, Rgba{255, 0, 0, 255}, Rgba{0, 0, 0, 0}});
}

TEST(DtxDecoder, Dxt3HasExplicitAlphaAndAlwaysFourColours)
{
    // Texel p has alpha p, which expands to 17 p.
    Bytes block = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    const Bytes colours = ColourBlock(kGrey, kRed);
    block.insert(block.end(), colours.begin(), colours.end());
    const RgbaPicture picture = DecodeMip(DtxFormat::Dxt3, 4, 4, block);
    const Rgba columns[4] = {{123, 125, 123}, {255, 0, 0}, {167, 83, 82}, {211, 42, 41}};
    for (unsigned y = 0; y < 4; ++y)
    {
        for (unsigned x = 0; x < 4; ++x)
        {
            Rgba expected = columns[x];
            expected[3] = int(17 * (4 * y + x));
            EXPECT_EQ(At(picture, x, y), expected) << "texel " << x << ", " << y;
        }
    }
}

// A DXT5 block whose texel p uses alpha index p % 8, over a four-colour block.
Bytes Dxt5Block(std::uint8_t a0, std::uint8_t a1)
{
    std::uint64_t indices = 0;
    for (unsigned p = 0; p < 16; ++p)
        indices |= std::uint64_t{p % 8} << (3 * p);
    Bytes block = {a0, a1};
    for (unsigned i = 0; i < 6; ++i)
        block.push_back(std::uint8_t(indices >> (8 * i)));
    const Bytes colours = ColourBlock(kGrey, kRed);
    block.insert(block.end(), colours.begin(), colours.end());
    return block;
}

void ExpectAlphas(const RgbaPicture& picture, const std::array<int, 8>& alphas)
{
    for (unsigned p = 0; p < 16; ++p)
        EXPECT_EQ(At(picture, p % 4, p / 4)[3], alphas[p % 8]) << "texel " << p;
}

TEST(DtxDecoder, Dxt5WithA0AboveA1InterpolatesSixValues)
{
    // (6*200 + 10 + 3) / 7 = 173, (5*200 + 20 + 3) / 7 = 146, and so on.
    const RgbaPicture picture = DecodeMip(DtxFormat::Dxt5, 4, 4, Dxt5Block(200, 10));
    ExpectAlphas(picture, {200, 10, 173, 146, 119, 91, 64, 37});
    // The colour block is read as four colours whatever the order of its end colours.
    EXPECT_EQ(At(picture, 3, 0), (Rgba{211, 42, 41, 146}));
}

TEST(DtxDecoder, Dxt5WithA0NotAboveA1InterpolatesFourAndAddsZeroAnd255)
{
    // (4*10 + 200 + 2) / 5 = 48, (3*10 + 400 + 2) / 5 = 86, and so on.
    ExpectAlphas(DecodeMip(DtxFormat::Dxt5, 4, 4, Dxt5Block(10, 200)),
                 {10, 200, 48, 86, 124, 162, 0, 255});
}

TEST(DtxDecoder, ThirtyTwoBitPixelsAreStoredBlueGreenRedAlpha)
{
    const RgbaPicture picture =
        DecodeMip(DtxFormat::Bgra32, 2, 1, Bytes{144, 165, 226, 255, 1, 2, 3, 0});
    EXPECT_EQ(At(picture, 0, 0), (Rgba{226, 165, 144, 255}));
    EXPECT_EQ(At(picture, 1, 0), (Rgba{3, 2, 1, 0}));
}

TEST(DtxDecoder, BlocksRunLeftToRightThenDownAndSmallMipsKeepTheirCorner)
{
    // An 8x4 mip of two blocks, red then grey; a 2x2 mip is the top left of one block.
    Bytes two = ColourBlock(kRed, kRed);
    const Bytes grey = ColourBlock(kGrey, kGrey);
    two.insert(two.end(), grey.begin(), grey.end());
    const RgbaPicture wide = DecodeMip(DtxFormat::Dxt1, 8, 4, two);
    EXPECT_EQ(At(wide, 0, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(wide, 5, 3), (Rgba{123, 125, 123, 255}));
    EXPECT_EQ(At(wide, 7, 3), (Rgba{0, 0, 0, 0}));

    const RgbaPicture small = DecodeMip(DtxFormat::Dxt1, 2, 2, ColourBlock(kRed, kGrey));
    ASSERT_EQ(small.rgba.size(), 2u * 2 * 4);
    EXPECT_EQ(At(small, 1, 1), (Rgba{123, 125, 123, 255}));

    const RgbaPicture tall = DecodeMip(DtxFormat::Dxt1, 4, 8, two);
    EXPECT_EQ(At(tall, 1, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(tall, 1, 6), (Rgba{123, 125, 123, 255}));
}

TEST(DtxDecoder, DecodesMip0OfATextureAsRead)
{
    DtxDescription file;
    file.width = 4;
    file.height = 4;
    file.mipCount = 3;
    file.mips = {ColourBlock(kRed, kGrey)};
    const RgbaPicture picture = DecodeMip0(ReadDtx(file.Build(), "t.dtx"));
    EXPECT_EQ(picture.width, 4u);
    EXPECT_EQ(picture.height, 4u);
    EXPECT_EQ(At(picture, 2, 3), (Rgba{211, 42, 41, 255}));
}

TEST(DtxDecoder, AnAlphaOfZeroEverywhereIsMadeOpaqueAndAnyOtherIsKept)
{
    RgbaPicture unused{2, 1, {1, 2, 3, 0, 4, 5, 6, 0}};
    EXPECT_TRUE(MakeUnusedAlphaOpaque(unused));
    EXPECT_EQ(unused.rgba, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    RgbaPicture cutOut{2, 1, {1, 2, 3, 0, 4, 5, 6, 1}};
    EXPECT_FALSE(MakeUnusedAlphaOpaque(cutOut));
    EXPECT_EQ(cutOut.rgba, (std::vector<std::uint8_t>{1, 2, 3, 0, 4, 5, 6, 1}));
}

} // namespace
