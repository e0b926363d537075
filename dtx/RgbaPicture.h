// A decoded picture: four bytes a pixel (R, G, B, A), rows top first, left to right.
#ifndef VORNICK_DTX_RGBAPICTURE_H
#define VORNICK_DTX_RGBAPICTURE_H

#include <cstdint>
#include <vector>

struct RgbaPicture
{
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Some 32-bit textures leave the alpha channel unused at 0 everywhere; such a picture is made
// opaque so that it does not show as nothing. Returns whether it was.
bool MakeUnusedAlphaOpaque(RgbaPicture& picture);

#endif
