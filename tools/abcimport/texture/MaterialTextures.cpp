/*
 * Pairs materials with the given textures by texture index, and words a warning for whatever is
 * left over on either side.
 */
#include "tools/abcimport/texture/MaterialTextures.h"

#include <algorithm>

namespace
{

// As the import names its materials: the first of them "Texture", the others counted on.
std::string MaterialName(std::size_t material)
{
    return material == 0 ? std::string("Texture") : "Texture " + std::to_string(material + 1);
}

} // namespace

// With used indices 0 and 2 and two textures, material 0 shows texture 0, material 1 gets null and
// a warning, and texture 1 is reported unused. The result points into `textures`, which must
// outlive it and not move.
MaterialTextures MatchTextures(std::span<const std::uint16_t> usedIndices,
                               std::span<const ModelTexture> textures)
{
    MaterialTextures matched;
    for (std::size_t material = 0; material < usedIndices.size(); ++material)
    {
        const std::uint16_t index = usedIndices[material];
        if (index < textures.size())
            matched.pictures.push_back(&textures[index]);
        else
        {
            // The null keeps `pictures` in step with the materials, whose position is the lookup
            // key.
            matched.pictures.push_back(nullptr);
            matched.warnings.push_back(
                {TextureWarning::Kind::IndexWithoutTexture, index, material, {}});
        }
    }
    for (const ModelTexture& texture : textures)
    {
        // The binary search relies on ascending indices. It looks up the texture's own index,
        // which must equal its place in `textures`, as the loop above goes by place.
        if (!std::binary_search(usedIndices.begin(), usedIndices.end(), texture.index))
            matched.warnings.push_back(
                {TextureWarning::Kind::TextureUnused, texture.index, 0, texture.path});
    }
    return matched;
}

std::string TextureWarningText(const TextureWarning& warning)
{
    const std::string index = std::to_string(warning.index);
    if (warning.kind == TextureWarning::Kind::IndexWithoutTexture)
        return "texture index " + index + " is in use, but no --texture gives it: the material \"" +
               MaterialName(warning.material) + "\" stays plain";
    return "--texture " + warning.texture + " gives texture index " + index +
           ", which no piece uses: it is left out";
}
