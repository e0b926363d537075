// The pictures given to a model's materials: each texture read once, before any output is written,
// and encoded once as the PNG that the outputs embed or write beside them.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_MODELTEXTURE_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_MODELTEXTURE_H

#include "dtx/RgbaPicture.h"

#include <cstdint>
#include <string>
#include <vector>

struct ModelTexture
{
    std::string path;      // as given
    std::uint32_t index{}; // the texture index it gives: its place among the textures given
    RgbaPicture picture;   // mip 0, rows top first
    std::vector<std::uint8_t> png;
};

// The picture of each host material, by the material's index; null where it has none.
using MaterialPictures = std::vector<const ModelTexture*>;

#endif
