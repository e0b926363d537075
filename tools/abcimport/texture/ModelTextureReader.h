// Reads the textures given for a model, a DTX or a PNG file each, by the name's extension.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_MODELTEXTUREREADER_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_MODELTEXTUREREADER_H

#include "tools/abcimport/texture/ModelTexture.h"

#include <optional>
#include <string>
#include <vector>

struct TextureReadProblem
{
    enum class Kind
    {
        CannotRead,
        Damaged,     // a DTX or PNG file its reader refuses, or a PNG that is none
        TooLarge,    // over 4096 x 4096
        Unsupported, // a version or pixel format that is not read
        OutOfMemory,
    };
    Kind kind{};
    std::string texture; // the path as given
    std::string message;
};

struct ModelTextures
{
    std::vector<ModelTexture> textures; // in the order given; empty after a problem
    std::optional<TextureReadProblem> problem;
};

// True for a name ending in ".png" in any letter case.
bool HasPngExtension(const std::string& name);

// Reads every texture in order, stopping at the first that cannot be read.
ModelTextures ReadModelTextures(const std::vector<std::string>& paths);

#endif
