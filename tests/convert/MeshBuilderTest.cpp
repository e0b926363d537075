// What the mesh builder hands the host model for a loaded file.
#include "convert/MeshBuilder.h"
#include "modellib/HostModel.h"
#include "modellib/msHost.h"
#include "tests/support/LoadHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace fixture;

namespace
{

// Texture coordinates and other members keep the fixture's defaults; a test that needs them sets
// them afterwards.
Triangle Tri(std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    Triangle t;
    t.corners[0] = a;
    t.corners[1] = b;
    t.corners[2] = c;
    return t;
}

// Loads the file into the caller's model and builds from its root, which takes in the whole tree.
// The result is a view of the host model, so the host must outlive it.
const HostModel& Build(CAbcModel& model, const Model& file, msModel* host)
{
    LoadBytes(model, file.Build(), "builder.abc");
    CMeshBuilder builder;
    // The builder gets its target and its source through these two members, so both must be set
    // before BuildNode runs.
    builder.m_hostModel = host;
    builder.m_abcModel = &model;
    builder.BuildNode(&model.m_rootNode);
    return msHost_View(host);
}

// root(0) { a(1) { b(2) }, c(3) }: pre-order root, a, b, c.
Model FourNodes()
{
    Model m;
    m.root = {"root", 0, {}, {}, {}, {}, 0};
    Node a{"a", 1, {}, {}, {}, {}, 0};
    a.children.push_back({"b", 2, {}, {}, {}, {}, 0});
    m.root.children = {a, {"c", 3, {}, {}, {}, {}, 0}};
    m.withAnimation = false; // positions stay as read
    return m;
}

TEST(MeshBuilder, OneNamedMeshPerNodeInPreOrder)
{
    Model m = FourNodes();
    m.vertices = {{{0, 0, 0}, {}, 2}, {{1, 0, 0}, {}, 2}, {{0, 1, 0}, {}, 2}, {{0, 0, 1}, {}, 1}};
    // A triangle belongs to a node only if all three corners do. Vertices 0 to 2 are on node 2, so
    // the first goes to "b"; vertex 3 is on node 1, so neither node takes the second.
    m.triangles = {Tri(0, 1, 2), Tri(0, 1, 3)}; // the second spans two nodes and goes nowhere
    CAbcModel model;
    HostModelPtr host = MakeHostModel();
    const HostModel& h = Build(model, m, host.get());
    ASSERT_EQ(h.meshes.size(), 4u);
    const char* names[] = {"root", "a", "b", "c"};
    // Nodes without triangles still get an empty mesh, which keeps the mesh order equal to the
    // node order.
    const std::size_t triangles[] = {0, 0, 1, 0};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(h.meshes[i].name, names[i]);
        EXPECT_EQ(h.meshes[i].flags, 0);
        EXPECT_EQ(h.meshes[i].materialIndex, 0);
        EXPECT_EQ(h.meshes[i].triangles.size(), triangles[i]) << names[i];
        EXPECT_EQ(h.meshes[i].vertices.size(), 3 * triangles[i]);
        EXPECT_EQ(h.meshes[i].normals.size(), 3 * triangles[i]);
    }
}

TEST(MeshBuilder, SharedVerticesAreNotWelded)
{
    Model m;
    m.withAnimation = false;
    m.vertices = {{{1, 2, 3}, {127, -128, 0}, 0}, {{0, 0, 0}, {0, 64, -1}, 0}, {{5, 6, 7}, {}, 0}};
    Triangle first = Tri(0, 1, 2);
    first.uv[0][0] = 0.25f;
    first.uv[0][1] = 0.75f;
    // Shares vertices with the first triangle and names vertex 1 twice. Each corner still gets its
    // own vertex and normal, so two triangles make six of each and the second uses 3, 4 and 5.
    m.triangles = {first, Tri(1, 1, 0)};
    CAbcModel model;
    HostModelPtr host = MakeHostModel();
    const HostModel& h = Build(model, m, host.get());
    ASSERT_EQ(h.meshes.size(), 1u);
    const HostMesh& mesh = h.meshes[0];
    ASSERT_EQ(mesh.vertices.size(), 6u);
    ASSERT_EQ(mesh.normals.size(), 6u);
    ASSERT_EQ(mesh.triangles.size(), 2u);
    EXPECT_EQ(mesh.triangles[1].vertexIndices, (std::array<msWord, 3>{3, 4, 5}));
    EXPECT_EQ(mesh.triangles[1].normalIndices, (std::array<msWord, 3>{3, 4, 5}));

    // Positions and normals turn half about y; texture coordinates pass as stored.
    EXPECT_EQ(mesh.vertices[0].position, (std::array<float, 3>{-1, 2, -3}));
    EXPECT_EQ(mesh.vertices[0].texCoords, (std::array<float, 2>{0.25f, 0.75f}));
    // Normals are signed bytes divided by 128: 127 gives 0.9921875, and x and z then change sign.
    EXPECT_EQ(mesh.normals[0], (std::array<float, 3>{-0.9921875f, -1, 0}));
    EXPECT_EQ(mesh.normals[1], (std::array<float, 3>{0, 0.5f, 0.0078125f}));
    // The half turn is a plain change of sign, so a zero x or z becomes -0 while y stays +0. An
    // equality check cannot tell the two zeros apart, hence the sign bits.
    EXPECT_TRUE(std::signbit(mesh.vertices[1].position[0]));
    EXPECT_TRUE(std::signbit(mesh.vertices[1].position[2]));
    EXPECT_FALSE(std::signbit(mesh.vertices[1].position[1]));
    for (const HostVertex& v : mesh.vertices)
    {
        // The mesh builder leaves every vertex without a bone.
        EXPECT_EQ(v.flags, 0);
        EXPECT_EQ(v.boneIndex, -1);
    }
}

TEST(MeshBuilder, IndexAbove127Above255AndDuplicateIndices)
{
    Model m;
    m.withAnimation = false;
    m.root = {"root", 0, {}, {}, {}, {}, 0};
    // Index 256 must not wrap to 0 and pick up the root's vertices, and 200 must not be read as a
    // negative byte. "twin" repeats the root's index 0.
    m.root.children = {{"high", 256, {}, {}, {}, {}, 0},
                       {"twin", 0, {}, {}, {}, {}, 0},
                       {"upper", 200, {}, {}, {}, {}, 0}};
    m.vertices = {{{}, {}, 0},   {{}, {}, 0},   {{}, {}, 0},
                  {{}, {}, 200}, {{}, {}, 200}, {{}, {}, 200}};
    m.triangles = {Tri(0, 1, 2), Tri(3, 4, 5)};
    CAbcModel model;
    HostModelPtr host = MakeHostModel();
    const HostModel& h = Build(model, m, host.get());
    ASSERT_EQ(h.meshes.size(), 4u);
    // In the order root, high, twin, upper: the triangle on node 0 appears in both root and twin,
    // "high" has none, and "upper" gets the one on node 200.
    const std::size_t triangles[] = {1, 0, 1, 1};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(h.meshes[i].triangles.size(), triangles[i]) << h.meshes[i].name;
}

} // namespace
