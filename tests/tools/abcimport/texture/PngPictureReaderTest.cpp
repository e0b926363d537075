// PNG pictures given as textures: each accepted kind expanded to RGBA, and every refusal by its
// kind, from pictures built chunk by chunk.
#include "tools/abcimport/texture/PngPictureReader.h"
#include "tests/fixtures/PngFixture.h"

#include <gtest/gtest.h>

namespace
{

using fixture::Bytes;
using fixture::PngDescription;
using Kind = CPngReadError::Kind;

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct AcceptedCase
{
    const char* name;
    PngDescription png;
    Bytes rgba; // what the two pixels read as
};

class PngAccepted : public testing::TestWithParam<AcceptedCase>
{
};

// Every accepted picture is two pixels by one, so the expected bytes are always eight, four to a
// pixel.
TEST_P(PngAccepted, ExpandsToRgba)
{
    const RgbaPicture picture = ReadPngPicture(GetParam().png.Build(), "fixture.png");
    EXPECT_EQ(picture.width, 2u);
    EXPECT_EQ(picture.height, 1u);
    EXPECT_EQ(picture.rgba, GetParam().rgba);
}

// The extra chunks carry what must precede the image data in a PNG, such as the palette and its
// transparency.
PngDescription Described(std::uint8_t colour, Bytes samples, std::vector<fixture::PngChunk> before)
{
    PngDescription png;
    png.width = 2;
    png.height = 1;
    png.colour = colour;
    png.samples = std::move(samples);
    png.before = std::move(before);
    return png;
}

// Kinds without alpha read as opaque, so grey 9 becomes 9, 9, 9, 255. In the palette case the
// samples 1 and 0 pick the second entry first; tRNS holds one value, so entry 0 gets alpha 128 and
// entry 1, beyond its end, gets 255.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngAccepted,
    testing::Values(
        AcceptedCase{"rgba",
                     Described(fixture::kPngRgba, {1, 2, 3, 4, 5, 6, 7, 8}, {}),
                     {1, 2, 3, 4, 5, 6, 7, 8}},
        AcceptedCase{"rgb",
                     Described(fixture::kPngRgb, {1, 2, 3, 4, 5, 6}, {}),
                     {1, 2, 3, 255, 4, 5, 6, 255}},
        AcceptedCase{
            "grey", Described(fixture::kPngGrey, {9, 200}, {}), {9, 9, 9, 255, 200, 200, 200, 255}},
        AcceptedCase{"palette_with_transparency",
                     Described(fixture::kPngPalette, {1, 0},
                               {{"PLTE", {10, 20, 30, 40, 50, 60}}, {"tRNS", {128}}}),
                     {40, 50, 60, 255, 10, 20, 30, 128}},
        // Text chunks are skipped unread, whatever they hold.
        AcceptedCase{"text_skipped",
                     Described(fixture::kPngRgb, {1, 2, 3, 4, 5, 6},
                               {{"tEXt", {'a', 0, 'b'}}, {"zTXt", {'a', 0, 0, 1, 2, 3}}}),
                     {1, 2, 3, 255, 4, 5, 6, 255}}),
    [](const testing::TestParamInfo<AcceptedCase>& info) { return info.param.name; });

struct RefusedCase
{
    const char* name;
    Bytes bytes;
    Kind kind;
};

class PngRefused : public testing::TestWithParam<RefusedCase>
{
};

// Besides the kind, the message must contain the name passed to the reader. An exception of
// another type is not caught here, so GoogleTest reports it as a failure.
TEST_P(PngRefused, ByItsKind)
{
    try
    {
        ReadPngPicture(GetParam().bytes, "fixture.png");
        // Reached only when the picture was accepted; it records the failure and returns.
        FAIL() << "read";
    }
    catch (const CPngReadError& error)
    {
        EXPECT_EQ(error.GetKind(), GetParam().kind) << error.what();
        EXPECT_NE(std::string(error.what()).find("fixture.png"), std::string::npos);
    }
}

// Eight-bit grey needs one sample per pixel, so the samples match the stated size and the
// oversized cases are complete pictures, refused for their size alone. The product is taken in
// size_t because two 32-bit factors could wrap.
Bytes Sized(std::uint32_t width, std::uint32_t height)
{
    PngDescription png;
    png.width = width;
    png.height = height;
    png.colour = fixture::kPngGrey;
    png.samples.assign(std::size_t{width} * height, 7);
    return png.Build();
}

// Only the depth and colour type are set; the remaining fields keep the fixture's defaults.
Bytes WithHeader(std::uint8_t depth, std::uint8_t colour)
{
    PngDescription png;
    png.depth = depth;
    png.colour = colour;
    return png.Build();
}

// The number of bytes to keep must not exceed the size, since resize would then pad with zeros
// instead of cutting.
Bytes Cut(Bytes bytes, std::size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

Bytes BadDataCheck()
{
    PngDescription png;
    png.badDataCheck = true;
    return png.Build();
}

// A chunk larger than any a picture of this size needs: libpng's limit refuses it unread.
Bytes HugeChunk()
{
    PngDescription png;
    png.before = {{"tEXt", Bytes(100000, 'x')}};
    return png.Build();
}

// The palette has a single entry, so index 0 is valid and index 5 points past its end.
Bytes PaletteIndexOutside()
{
    PngDescription png = Described(fixture::kPngPalette, {0, 5}, {{"PLTE", {1, 2, 3}}});
    return png.Build();
}

// The cut positions follow the PNG layout. The signature takes 8 bytes and the header chunk 25, so
// keeping 20 ends inside the header's fields, while 60 lies past it. The closing IEND chunk has no
// data and takes 12 bytes (length, type and check value), so dropping 12 removes exactly that
// chunk.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PngRefused,
    testing::Values(
        RefusedCase{"not_png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, Kind::NotPng},
        RefusedCase{"empty", {}, Kind::NotPng},
        RefusedCase{"cut_in_header", Cut(Sized(2, 2), 20), Kind::Damaged},
        RefusedCase{"cut_in_data", Cut(Sized(64, 64), 60), Kind::Damaged},
        RefusedCase{"no_end", Cut(Sized(2, 2), Sized(2, 2).size() - 12), Kind::Damaged},
        RefusedCase{"bad_data_check", BadDataCheck(), Kind::Damaged},
        RefusedCase{"huge_chunk", HugeChunk(), Kind::Damaged},
        RefusedCase{"zero_width", Sized(0, 4), Kind::Damaged},
        RefusedCase{"too_wide", Sized(4097, 1), Kind::TooLarge},
        RefusedCase{"too_tall", Sized(1, 4097), Kind::TooLarge},
        RefusedCase{"sixteen_bits", WithHeader(16, fixture::kPngRgba), Kind::Unsupported},
        RefusedCase{"four_bit_palette", WithHeader(4, fixture::kPngPalette), Kind::Unsupported},
        RefusedCase{"grey_alpha", WithHeader(8, fixture::kPngGreyAlpha), Kind::Unsupported},
        RefusedCase{"palette_index_outside", PaletteIndexOutside(), Kind::Damaged}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A file that cannot be opened has its own kind, distinct from the refusals that depend on the
// contents.
TEST(PngFile, MissingFileCannotBeRead)
{
    try
    {
        ReadPngFile("/nonexistent/fixture.png");
        FAIL() << "read";
    }
    catch (const CPngReadError& error)
    {
        EXPECT_EQ(error.GetKind(), Kind::CannotRead);
    }
}

} // namespace
