// The compressed block formats: each decodes one 4x4 block into its 16 texels, row by row, as
// R, G, B, A bytes.
#ifndef VORNICK_DTX_BLOCKDECODERS_H
#define VORNICK_DTX_BLOCKDECODERS_H

#include <cstdint>

using BlockTexels = std::uint8_t[16][4];

// 8 bytes: two 5:6:5 colours and 2-bit indices; with c0 <= c1, three colours and a transparent
// black.
void DecodeDxt1Block(const std::uint8_t* block, BlockTexels& texels);
// 16 bytes: 4-bit explicit alpha, then a colour block read always as four colours.
void DecodeDxt3Block(const std::uint8_t* block, BlockTexels& texels);
// 16 bytes: two alpha end values with 3-bit indices, then a four-colour block.
void DecodeDxt5Block(const std::uint8_t* block, BlockTexels& texels);

#endif
