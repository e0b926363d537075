// The given textures matched to the materials: by texture index, the materials standing for the
// indices in use in ascending order, and a warning record for each that does not match.
#include "tools/abcimport/texture/MaterialTextures.h"
#include "words/ConverterLines.h"

#include <gtest/gtest.h>

namespace
{

using Kind = WarningKind;

// Each texture's index is its position in the list, so three paths get the indices 0, 1 and 2.
std::vector<ModelTexture> Given(std::vector<std::string> paths)
{
    std::vector<ModelTexture> textures;
    for (std::size_t i = 0; i < paths.size(); ++i)
        textures.push_back({paths[i], static_cast<std::uint32_t>(i), {}, {}});
    return textures;
}

// Index 2 is second among the used indices. Choosing by rank would give b.dtx for it; choosing by
// index gives c.png and leaves b.dtx, index 1, as the unused one.
TEST(MaterialTextures, IndexNotRankChoosesTheTexture)
{
    const std::vector<ModelTexture> textures = Given({"a.dtx", "b.dtx", "c.png"});
    const std::vector<std::uint16_t> used = {0, 2};
    const MaterialTextures matched = MatchTextures(used, textures);
    ASSERT_EQ(matched.pictures.size(), 2u);
    // The result points into the caller's vector, so that vector must outlive it and must not
    // reallocate.
    EXPECT_EQ(matched.pictures[0], &textures[0]);
    EXPECT_EQ(matched.pictures[1], &textures[2]);
    ASSERT_EQ(matched.warnings.size(), 1u);
    EXPECT_EQ(matched.warnings[0].kind, Kind::TextureUnused);
    EXPECT_EQ(matched.warnings[0].element, 1u);
    EXPECT_EQ(matched.warnings[0].subject, "b.dtx");
}

// An unmatched index keeps its slot as a null pointer, so the pictures stay parallel to the used
// indices.
TEST(MaterialTextures, IndexWithoutTextureStaysPlain)
{
    const std::vector<ModelTexture> textures = Given({"a.dtx"});
    const std::vector<std::uint16_t> used = {0, 3};
    const MaterialTextures matched = MatchTextures(used, textures);
    ASSERT_EQ(matched.pictures.size(), 2u);
    EXPECT_EQ(matched.pictures[0], &textures[0]);
    EXPECT_EQ(matched.pictures[1], nullptr);
    ASSERT_EQ(matched.warnings.size(), 1u);
    EXPECT_EQ(matched.warnings[0].kind, Kind::TextureIndexWithoutTexture);
    EXPECT_EQ(matched.warnings[0].element, 3u);
    EXPECT_EQ(matched.warnings[0].count, 1u);
    // The printed line says "Texture 2" while the record's element is 3: index 3 is the second one
    // in use.
    EXPECT_NE(WarningLine(matched.warnings[0]).find("\"Texture 2\""), std::string::npos);
}

// With no textures at all, each used index still gets a null slot and its own warning, in the
// order of the indices.
TEST(MaterialTextures, NoTexturesGivenWarnsOfEveryIndex)
{
    const std::vector<std::uint16_t> used = {1, 4};
    const MaterialTextures matched = MatchTextures(used, {});
    EXPECT_EQ(matched.pictures, (MaterialPictures{nullptr, nullptr}));
    ASSERT_EQ(matched.warnings.size(), 2u);
    EXPECT_EQ(matched.warnings[1].element, 4u);
}

} // namespace
