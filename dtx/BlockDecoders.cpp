#include "dtx/BlockDecoders.h"

#include <cstring>

namespace
{

std::uint64_t Little(const std::uint8_t* bytes, unsigned count)
{
    std::uint64_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
}

struct Colour
{
    unsigned r, g, b;
};

Colour Expand565(unsigned packed)
{
    const unsigned r = (packed >> 11) & 31, g = (packed >> 5) & 63, b = packed & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Writes the colour of each texel from the 8-byte colour block; `threeColour` allows DXT1's mode
// with a transparent fourth index.
void DecodeColours(const std::uint8_t* block, bool threeColour, BlockTexels& texels)
{
    const auto packed0 = unsigned(Little(block, 2)), packed1 = unsigned(Little(block + 2, 2));
    const Colour c0 = Expand565(packed0), c1 = Expand565(packed1);
    std::uint8_t table[4][4] = {
        {std::uint8_t(c0.r), std::uint8_t(c0.g), std::uint8_t(c0.b), 255},
        {std::uint8_t(c1.r), std::uint8_t(c1.g), std::uint8_t(c1.b), 255},
    };
    if (!threeColour || packed0 > packed1)
    {
        const auto third = [](unsigned a, unsigned b) { return std::uint8_t((2 * a + b + 1) / 3); };
        table[2][0] = third(c0.r, c1.r);
        table[2][1] = third(c0.g, c1.g);
        table[2][2] = third(c0.b, c1.b);
        table[3][0] = third(c1.r, c0.r);
        table[3][1] = third(c1.g, c0.g);
        table[3][2] = third(c1.b, c0.b);
        table[2][3] = table[3][3] = 255;
    }
    else
    {
        table[2][0] = std::uint8_t((c0.r + c1.r) / 2);
        table[2][1] = std::uint8_t((c0.g + c1.g) / 2);
        table[2][2] = std::uint8_t((c0.b + c1.b) / 2);
        table[2][3] = 255;
        // Index 3 is transparent black: the table's zeros.
    }
    const std::uint64_t indices = Little(block + 4, 4);
    for (unsigned p = 0; p < 16; ++p)
        std::memcpy(texels[p], table[(indices >> (2 * p)) & 3], 4);
}

} // namespace

void DecodeDxt1Block(const std::uint8_t* block, BlockTexels& texels)
{
    DecodeColours(block, true, texels);
}

void DecodeDxt3Block(const std::uint8_t* block, BlockTexels& texels)
{
    DecodeColours(block + 8, false, texels);
    const std::uint64_t alpha = Little(block, 8);
    for (unsigned p = 0; p < 16; ++p)
        texels[p][3] = std::uint8_t(((alpha >> (4 * p)) & 15) * 17);
}

void DecodeDxt5Block(const std::uint8_t* block, BlockTexels& texels)
{
    DecodeColours(block + 8, false, texels);
    const unsigned a0 = block[0], a1 = block[1];
    std::uint8_t table[8] = {std::uint8_t(a0), std::uint8_t(a1)};
    if (a0 > a1)
    {
        for (unsigned i = 1; i <= 6; ++i)
            table[1 + i] = std::uint8_t(((7 - i) * a0 + i * a1 + 3) / 7);
    }
    else
    {
        for (unsigned i = 1; i <= 4; ++i)
            table[1 + i] = std::uint8_t(((5 - i) * a0 + i * a1 + 2) / 5);
        table[6] = 0;
        table[7] = 255;
    }
    const std::uint64_t indices = Little(block + 2, 6);
    for (unsigned p = 0; p < 16; ++p)
        texels[p][3] = table[(indices >> (3 * p)) & 7];
}
