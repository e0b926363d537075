// The mips of a texture: each level is made from the one above it, every channel of a texel the
// floor of the mean of the 2x2 texels above it, as the game's own 32-bit textures are.
#ifndef VORNICK_DTX_DTXMIPCHAIN_H
#define VORNICK_DTX_DTXMIPCHAIN_H

#include "dtx/RgbaPicture.h"

#include <cstdint>

// Writes the next level of a width x height level of four bytes a texel, in any channel order,
// into `below`, which holds max(1, width/2) x max(1, height/2) texels. A side of 1 stays 1: its
// two texels are averaged alone.
void HalveMip(const std::uint8_t* above, std::uint32_t width, std::uint32_t height,
              std::uint8_t* below);

// The next level of `picture` (which is larger than 1x1) into `next`, whose memory is used again.
void HalveMipInto(const RgbaPicture& picture, RgbaPicture& next);

#endif
