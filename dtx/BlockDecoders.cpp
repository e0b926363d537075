/*
 * Each mip function runs the same walk over 4x4 blocks, instantiated with its format's block
 * decoder and block size. A block decoder first builds a table of four colours, then looks up a
 * 2-bit index for each of the 16 texels. DXT1 keeps the alpha that the table gives, while DXT3 and
 * DXT5 replace it with one read from the eight bytes in front of the colour block. Sizes are not
 * checked here: the caller must have made sure that both buffers are large enough.
 */
#include "dtx/BlockDecoders.h"

#include <algorithm>
#include <bit>
#include <cstring>

// On a big-endian machine the words that WriteTexels copies out would land as A, B, G, R.
static_assert(std::endian::native == std::endian::little,
              "texels are packed as one 32-bit word with red in its lowest byte");

namespace
{

// Joins bytes one at a time, so `bytes` needs no alignment. `count` may be at most 8, or the shift
// would exceed the 64-bit value.
std::uint64_t Little(const std::uint8_t* bytes, unsigned count)
{
    std::uint64_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
}

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t Pack(unsigned r, unsigned g, unsigned b)
{
    return r | (g << 8) | (b << 16);
}

// The four colours of an 8-byte colour block, each as R, G, B bytes with alpha 255;
// `threeColour` allows DXT1's mode in which index 3 is transparent black.
void ColourTable(const std::uint8_t* block, bool threeColour, std::uint32_t table[4])
{
    // Each end colour is a 16-bit word with five bits of red on top, six of green and five of
    // blue.
    const auto packed0 = unsigned(Little(block, 2)), packed1 = unsigned(Little(block + 2, 2));
    // The top bits are repeated in the empty low ones so that the full range is reached: 31
    // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
    const auto expand5 = [](unsigned v) { return (v << 3) | (v >> 2); };
    const auto expand6 = [](unsigned v) { return (v << 2) | (v >> 4); };
    const unsigned r0 = expand5(packed0 >> 11), g0 = expand6((packed0 >> 5) & 63),
                   b0 = expand5(packed0 & 31);
    const unsigned r1 = expand5(packed1 >> 11), g1 = expand6((packed1 >> 5) & 63),
                   b1 = expand5(packed1 & 31);
    table[0] = Pack(r0, g0, b0) | kOpaque;
    table[1] = Pack(r1, g1, b1) | kOpaque;
    // The order of the two stored words selects the mode, so they are compared as stored, before
    // expansion. Equal words count as three colours where that mode is allowed.
    if (!threeColour || packed0 > packed1)
    {
        // Adding 1 rounds to the nearest value: from 255 and 0 come 511 / 3 = 170 and, with the
        // arguments swapped, 256 / 3 = 85.
        const auto third = [](unsigned a, unsigned b) { return (2 * a + b + 1) / 3; };
        table[2] = Pack(third(r0, r1), third(g0, g1), third(b0, b1)) | kOpaque;
        table[3] = Pack(third(r1, r0), third(g1, g0), third(b1, b0)) | kOpaque;
    }
    else
    {
        // The midpoint is rounded down: 255 and 0 give 127.
        table[2] = Pack((r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2) | kOpaque;
        table[3] = 0;
    }
}

// Writes the 16 texels: `alphaOf(colour, p)` gives texel p's value from the colour of its index.
template <class AlphaOf>
void WriteTexels(const std::uint8_t* colourBlock, const std::uint32_t table[4], AlphaOf alphaOf,
                 std::uint8_t* out, std::size_t rowBytes)
{
    for (unsigned y = 0; y < 4; ++y, out += rowBytes)
    {
        // One byte holds a row, with the leftmost texel in the lowest two bits: 0xE4 selects
        // entries 0, 1, 2, 3.
        const unsigned indices = colourBlock[4 + y];
        std::uint32_t row[4];
        for (unsigned x = 0; x < 4; ++x)
            row[x] = alphaOf(table[(indices >> (2 * x)) & 3], 4 * y + x);
        std::memcpy(out, row, sizeof row);
    }
}

void DecodeDxt1Block(const std::uint8_t* block, std::uint8_t* out, std::size_t rowBytes)
{
    std::uint32_t table[4];
    ColourTable(block, true, table);
    WriteTexels(
        block, table, [](std::uint32_t colour, unsigned) { return colour; }, out, rowBytes);
}

void DecodeDxt3Block(const std::uint8_t* block, std::uint8_t* out, std::size_t rowBytes)
{
    std::uint32_t table[4];
    ColourTable(block + 8, false, table);
    // Four bits of alpha per texel, texel 0 lowest. Multiplying by 17 spreads 0..15 evenly over
    // 0..255, so 8 becomes 136.
    const std::uint64_t alpha = Little(block, 8);
    WriteTexels(
        block + 8, table,
        [alpha](std::uint32_t colour, unsigned p)
        { return (colour & 0xFFFFFFu) | std::uint32_t(((alpha >> (4 * p)) & 15) * 17) << 24; },
        out, rowBytes);
}

void DecodeDxt5Block(const std::uint8_t* block, std::uint8_t* out, std::size_t rowBytes)
{
    std::uint32_t table[4];
    ColourTable(block + 8, false, table);
    const unsigned a0 = block[0], a1 = block[1];
    std::uint32_t alphas[8] = {a0, a1};
    // The order of the end values selects the alpha table. With a0 = 255 and a1 = 0, six steps lie
    // between them, from (6 * 255 + 3) / 7 = 219 down to 36.
    if (a0 > a1)
    {
        for (unsigned i = 1; i <= 6; ++i)
            alphas[1 + i] = ((7 - i) * a0 + i * a1 + 3) / 7;
    }
    else
    {
        // Only four steps here, which frees the last two entries for exact 0 and 255. With a0 = 0
        // and a1 = 255 the first step is 257 / 5 = 51.
        for (unsigned i = 1; i <= 4; ++i)
            alphas[1 + i] = ((5 - i) * a0 + i * a1 + 2) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // The 3-bit indices cross byte borders, so all 48 bits are read as one number; texel 15 uses
    // bits 45 to 47.
    const std::uint64_t indices = Little(block + 2, 6);
    WriteTexels(
        block + 8, table,
        [&](std::uint32_t colour, unsigned p)
        { return (colour & 0xFFFFFFu) | alphas[(indices >> (3 * p)) & 7] << 24; },
        out, rowBytes);
}

// Blocks run left to right, then top to bottom; a block that reaches past the mip's edge (a mip
// smaller than a block) is decoded aside and only its texels inside the mip are kept.
template <void (*Decode)(const std::uint8_t*, std::uint8_t*, std::size_t), unsigned kBlockBytes>
void DecodeBlocks(const std::uint8_t* block, std::uint32_t width, std::uint32_t height,
                  std::uint8_t* rgba)
{
    // Rounds up to whole blocks, and must agree with DtxMipBytes, which the stored size is checked
    // against: a width of 5 takes two blocks.
    const std::uint32_t blocksWide = std::max(1u, (width + 3) / 4);
    const std::uint32_t blocksHigh = std::max(1u, (height + 3) / 4);
    const std::size_t rowBytes = std::size_t{width} * 4;
    for (std::uint32_t by = 0; by < blocksHigh; ++by)
    {
        const std::uint32_t rows = std::min(4u, height - by * 4);
        for (std::uint32_t bx = 0; bx < blocksWide; ++bx, block += kBlockBytes)
        {
            // A block starts four rows down and 16 bytes along from its neighbours: in an 8x8 mip,
            // block (1, 1) starts at byte 4 * 32 + 16 = 144.
            std::uint8_t* out = rgba + by * 4 * rowBytes + std::size_t{bx} * 16;
            const std::uint32_t columns = std::min(4u, width - bx * 4);
            if (rows == 4 && columns == 4)
            {
                Decode(block, out, rowBytes);
                continue;
            }
            // Decoding straight into `out` would spill into the next row or past the end of the
            // picture. A 2x2 mip keeps two rows of 8 bytes from here.
            std::uint8_t aside[4 * 16];
            Decode(block, aside, 16);
            for (std::uint32_t y = 0; y < rows; ++y)
                std::memcpy(out + y * rowBytes, aside + 16 * y, columns * 4);
        }
    }
}

} // namespace

void DecodeDxt1Mip(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                   std::uint8_t* rgba)
{
    DecodeBlocks<DecodeDxt1Block, 8>(blocks, width, height, rgba);
}

void DecodeDxt3Mip(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                   std::uint8_t* rgba)
{
    DecodeBlocks<DecodeDxt3Block, 16>(blocks, width, height, rgba);
}

void DecodeDxt5Mip(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                   std::uint8_t* rgba)
{
    DecodeBlocks<DecodeDxt5Block, 16>(blocks, width, height, rgba);
}
