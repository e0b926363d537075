// What the formats demand and the host model may not have: unit normals, UTF-8 names, meshes
// only for nodes that own triangles.
#include "tools/abcimport/export/SceneBuilder.h"
#include "tests/support/HostFixtures.h"
#include "tools/abcimport/output/ExportNormals.h"
#include "tools/abcimport/output/NameText.h"

#include <gtest/gtest.h>

namespace
{

// Checks the normals, the UTF-8 names and the node tree that go into an exported scene. The
// geometry tests build a host model with HostWithMaterial and AddMesh and pass its msHost_View to
// the function under test; the name tests pass byte strings straight in. NormalCase holds one
// triangle and the normal its first corner must get, and runs through CornerNormalTest. No state
// is shared, as a test that needs a host makes its own.
struct NormalCase
{
    const char* what;
    std::vector<FixtureCorner> corners;
    Vector3 expected; // at the first corner
};

// GoogleTest finds this overload by argument lookup and prints the case's text instead of its raw
// bytes.
void PrintTo(const NormalCase& c, std::ostream* out)
{
    *out << c.what;
}

class CornerNormalTest : public testing::TestWithParam<NormalCase>
{
};

TEST_P(CornerNormalTest, FirstCornerGetsTheExpectedUnitNormal)
{
    HostModelPtr host = HostWithMaterial();
    AddMesh(host.get(), "m", GetParam().corners);
    const auto normals = CornerNormals(msHost_View(host.get()).meshes[0]);
    ASSERT_EQ(normals.size(), 3u);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(normals[0][axis], GetParam().expected[axis]) << GetParam().what;
}

// The face normal is the cross product of the edges from the first corner: (0,0,1) x (1,0,0) =
// (0,1,0), and with the last two corners swapped (0,-1,0). With three equal corners both edges are
// zero, so no direction can be worked out.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornerNormalTest,
    testing::Values(
        NormalCase{"a long normal is scaled down",
                   {{{0, 0, 0}, {0, 0, 2}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}},
                   {0, 0, 1}},
        NormalCase{"a zero normal takes the face normal (counter-clockwise in x, z is -y)",
                   {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}},
                   {0, 1, 0}},
        NormalCase{"a zero normal of a face seen from below",
                   {{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}}},
                   {0, -1, 0}},
        NormalCase{"a zero normal of a triangle without area is up",
                   {{{1, 1, 1}, {0, 0, 0}}, {{1, 1, 1}, {0, 0, 1}}, {{1, 1, 1}, {0, 0, 1}}},
                   {0, 1, 0}}));

TEST(SmoothCornerNormals, CornersAtOnePositionShareTheAreaWeightedMean)
{
    HostModelPtr host = HostWithMaterial();
    // Two triangles folded along the x axis: one facing +z, the other, twice as large, +y.
    AddMesh(host.get(), "fold",
            {{{0, 0, 0}, {}},
             {{1, 0, 0}, {}},
             {{0, 1, 0}, {}},
             {{0, 0, 0}, {}},
             {{0, 0, 2}, {}},
             {{1, 0, 0}, {}}});
    // The cross products are (0,0,1) and (0,2,0). Their length grows with the area, so the plain
    // sum (0,2,1), divided by its length sqrt(5), is already the weighted mean.
    const auto normals = SmoothCornerNormals(msHost_View(host.get()).meshes[0]);
    ASSERT_EQ(normals.size(), 6u);
    const float y = 2 / std::sqrt(5.0f), z = 1 / std::sqrt(5.0f);
    // Corners 0 and 3 lie at the origin, 1 and 5 at (1,0,0); 2 and 4 have their positions to
    // themselves.
    for (int corner : {0, 1, 3, 5})
    {
        EXPECT_FLOAT_EQ(normals[corner][0], 0) << corner;
        EXPECT_FLOAT_EQ(normals[corner][1], y) << corner;
        EXPECT_FLOAT_EQ(normals[corner][2], z) << corner;
    }
    EXPECT_FLOAT_EQ(normals[2][2], 1) << "a corner of one face keeps that face's normal";
    EXPECT_FLOAT_EQ(normals[4][1], 1);
}

TEST(BytesToUtf8, EachByteBecomesTheCharacterOfItsNumber)
{
    EXPECT_EQ(BytesToUtf8("arm"), "arm");
    // 0xE9 is above 127 and takes two bytes: its top two bits go into 0xC3, its low six into 0xA9.
    EXPECT_EQ(BytesToUtf8("\xE9p\xE9\x80\xFF"), "\xC3\xA9p\xC3\xA9\xC2\x80\xC3\xBF");
}

TEST(FileNameToUtf8, KeepsUtf8AndMapsAnythingElseByteByByte)
{
    EXPECT_EQ(FileNameToUtf8("mod\xC3\xA8l"), "mod\xC3\xA8l");
    EXPECT_EQ(FileNameToUtf8("\xF0\x9F\x99\x82"), "\xF0\x9F\x99\x82");
    EXPECT_EQ(FileNameToUtf8("mod\xE8l"), "mod\xC3\xA8l") << "a lone Latin-1 byte";
    // Bytes that only look like UTF-8 must fail the check as a whole; then 0xC0 becomes C3 80 and
    // 0xAF becomes C2 AF.
    EXPECT_EQ(FileNameToUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF") << "an overlong slash";
    EXPECT_EQ(FileNameToUtf8("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xC2\x80") << "a surrogate";
}

TEST(BuildScene, NodesWithoutTrianglesKeepTheirNodeButHaveNoMesh)
{
    HostModelPtr host = HostWithMaterial();
    msModel_AddMesh(host.get());
    msMesh_SetName(msModel_GetMeshAt(host.get(), 0), "empty \xE9");
    AddMesh(host.get(), "tri",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    const auto scene = BuildScene(msHost_View(host.get()), {});
    ASSERT_EQ(scene->mRootNode->mNumChildren, 2u);
    EXPECT_STREQ(scene->mRootNode->mChildren[0]->mName.C_Str(), "empty \xC3\xA9");
    EXPECT_EQ(scene->mRootNode->mChildren[0]->mNumMeshes, 0u);
    EXPECT_EQ(scene->mRootNode->mChildren[1]->mNumMeshes, 1u);
    ASSERT_EQ(scene->mNumMeshes, 1u);
    // The empty mesh takes no slot, so host mesh 1 is scene mesh 0: node and mesh numbers differ.
    EXPECT_STREQ(scene->mMeshes[0]->mName.C_Str(), "tri");
    EXPECT_EQ(scene->mNumMaterials, 1u);
}

} // namespace
