// Which given texture each material of a model shows. The textures give texture indices in
// order (the first index 0); the materials stand for the indices the pieces use, one each, in
// ascending order. What does not match is a warning: an index in use without a texture keeps its
// plain material, and a texture whose index no piece uses is left out.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_MATERIALTEXTURES_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_MATERIALTEXTURES_H

#include "tools/abcimport/texture/ModelTexture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TextureWarning
{
    enum class Kind
    {
        IndexWithoutTexture, // `index` is in use by material `material`, and no texture gives it
        TextureUnused,       // `texture` gives `index`, which no piece uses
    };
    Kind kind{};
    std::uint32_t index{};
    std::size_t material{};
    std::string texture;
};

struct MaterialTextures
{
    MaterialPictures pictures; // one per index in use
    std::vector<TextureWarning> warnings;
};

// `usedIndices` ascending without repeats, as the import numbers the materials by them.
MaterialTextures MatchTextures(std::span<const std::uint16_t> usedIndices,
                               std::span<const ModelTexture> textures);

// One line, for the tool's warning output.
std::string TextureWarningText(const TextureWarning& warning);

#endif
