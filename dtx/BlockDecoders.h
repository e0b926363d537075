// The compressed block formats, DXT1, DXT3 and DXT5: a whole mip decoded from its 4x4 blocks
// into `width` x `height` RGBA texels (R, G, B, A bytes), rows top first. DXT1 blocks with
// c0 <= c1 have three colours and a transparent black; the colour blocks of DXT3 and DXT5 are
// always read as four colours.
#ifndef VORNICK_DTX_BLOCKDECODERS_H
#define VORNICK_DTX_BLOCKDECODERS_H

#include <cstdint>

// `blocks` holds every block of the mip; `rgba` has room for width * height * 4 bytes.
void DecodeDxt1Mip(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                   std::uint8_t* rgba);
void DecodeDxt3Mip(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                   std::uint8_t* rgba);
void DecodeDxt5Mip(const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                   std::uint8_t* rgba);

#endif
