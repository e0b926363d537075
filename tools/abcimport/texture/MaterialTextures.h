// Which given texture each material of a model shows. The textures give texture indices in
// order (the first index 0); the materials stand for the indices the pieces use, one each, in
// ascending order. What does not match is a warning: an index in use without a texture keeps its
// plain material, and a texture whose index no piece uses is left out.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_MATERIALTEXTURES_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_MATERIALTEXTURES_H

#include "tools/abcimport/texture/ModelTexture.h"
#include "warning/Warning.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct MaterialTextures
{
    MaterialPictures pictures; // one per index in use
    Warnings warnings;         // TextureIndexWithoutTexture, TextureUnused
};

// `usedIndices` ascending without repeats, as the import numbers the materials by them.
MaterialTextures MatchTextures(std::span<const std::uint16_t> usedIndices,
                               std::span<const ModelTexture> textures);

#endif
