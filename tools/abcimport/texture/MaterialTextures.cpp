/*
 * Pairs the texture indices in use with the textures given, first giving each index a picture or
 * null, then warning of textures that no index asked for.
 */
#include "tools/abcimport/texture/MaterialTextures.h"

#include <algorithm>

MaterialTextures MatchTextures(std::span<const std::uint16_t> usedIndices,
                               std::span<const ModelTexture> textures)
{
    MaterialTextures matched;
    for (std::size_t material = 0; material < usedIndices.size(); ++material)
    {
        const std::uint16_t index = usedIndices[material];
        // The pointers lead into `textures`, so its storage must outlive the result.
        if (index < textures.size())
            matched.pictures.push_back(&textures[index]);
        else
        {
            // The null holds the place, so that a position in `pictures` stays the material's
            // number.
            matched.pictures.push_back(nullptr);
            matched.warnings.push_back(
                {WarningKind::TextureIndexWithoutTexture, {}, index, material});
        }
    }
    for (const ModelTexture& texture : textures)
    {
        if (!std::binary_search(usedIndices.begin(), usedIndices.end(), texture.index))
            matched.warnings.push_back({WarningKind::TextureUnused, texture.path, texture.index});
    }
    return matched;
}
