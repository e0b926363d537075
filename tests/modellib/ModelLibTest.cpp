// The add, get and set behaviour that the plug-in relies on when it fills a host model.
#include "modellib/HostModel.h"
#include "modellib/msHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Drives the host model's C-style functions through opaque handles and checks the outcome on the
// C++ structures behind them. A test builds its content through the add, get and set calls, then
// reads it back through the msHost_ counters or the const view, so a setter is not judged by a
// matching getter. The fixture gives each test a model of its own and releases it at the end.
// Mesh, vertex, triangle and material handles are borrowed from that model: the tests free none of
// them and fetch new ones after a destroy.
struct ModelDeleter
{
    // The handle comes from msHost_CreateModel, so it goes back through msHost_FreeModel instead
    // of delete. unique_ptr skips this call when it holds null.
    void operator()(msModel* model) const { msHost_FreeModel(model); }
};
using ModelPtr = std::unique_ptr<msModel, ModelDeleter>;

class ModelLibTest : public ::testing::Test
{
protected:
    ModelPtr m_model{msHost_CreateModel()};

    // Adding yields an index, not a handle, so the new mesh is looked up by that index. On an
    // empty model the add returns 0 and the lookup fetches mesh 0.
    msMesh* AddMesh() { return msModel_GetMeshAt(m_model.get(), msModel_AddMesh(m_model.get())); }
    const HostModel& View() const { return msHost_View(m_model.get()); }
};

TEST_F(ModelLibTest, EveryAddAppendsAndReturnsTheNewIndex)
{
    EXPECT_EQ(msModel_AddMaterial(m_model.get()), 0);
    EXPECT_EQ(msModel_AddMaterial(m_model.get()), 1);
    EXPECT_EQ(msModel_AddMesh(m_model.get()), 0);
    EXPECT_EQ(msModel_AddMesh(m_model.get()), 1);

    // Only mesh 1 is filled. Mesh 0 stays bare so that the last check can show that the adds
    // reached the addressed mesh alone.
    msMesh* mesh = msModel_GetMeshAt(m_model.get(), 1);
    // The three kinds are added in turn, so a counter shared between them would show in the first
    // round: the normal would get 1 instead of 0.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(msMesh_AddVertex(mesh), i);
        EXPECT_EQ(msMesh_AddVertexNormal(mesh), i);
        EXPECT_EQ(msMesh_AddTriangle(mesh), i);
    }
    EXPECT_EQ(msHost_GetMaterialCount(m_model.get()), 2);
    EXPECT_EQ(msHost_GetMeshCount(m_model.get()), 2);
    EXPECT_EQ(msHost_GetVertexCount(mesh), 3);
    EXPECT_EQ(msHost_GetNormalCount(mesh), 3);
    EXPECT_EQ(msHost_GetTriangleCount(mesh), 3);
    EXPECT_TRUE(View().meshes[0].vertices.empty());
}

TEST_F(ModelLibTest, SettersStoreWhatTheyAreGiven)
{
    msMaterial* material = msModel_GetMaterialAt(m_model.get(), msModel_AddMaterial(m_model.get()));
    float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    msMaterial_SetName(material, "Texture");
    msMaterial_SetDiffuse(material, colour);
    msMaterial_SetDiffuseTexture(material, "Load your texture here");

    msMesh* mesh = AddMesh();
    msMesh_SetName(mesh, "torso");
    msMesh_SetFlags(mesh, 3);
    msMesh_SetMaterialIndex(mesh, 0);
    msVertex* vertex = msMesh_GetVertexAt(mesh, msMesh_AddVertex(mesh));
    float position[3] = {-1.0f, 2.0f, -3.0f};
    float uv[2] = {0.25f, 0.75f};
    msVertex_SetFlags(vertex, 5);
    msVertex_SetVertex(vertex, position);
    msVertex_SetBoneIndex(vertex, 7);
    msVertex_SetTexCoords(vertex, uv);
    float normal[3] = {0.9921875f, -1.0f, 0.0f};
    msMesh_SetVertexNormalAt(mesh, msMesh_AddVertexNormal(mesh), normal);
    msTriangle* triangle = msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh));
    // 65535 is the top of an unsigned 16-bit range and must come back unchanged. The mesh has a
    // single vertex, so the stored result also shows that indices are not checked against the
    // vertex count.
    msWord indices[3] = {0, 1, 65535};
    msTriangle_SetVertexIndices(triangle, indices);
    // Changing the array between the two calls tells the fields apart: the vertex indices must
    // remain 0, 1, 65535 while the normal indices become 0, 1, 2.
    indices[2] = 2;
    msTriangle_SetNormalIndices(triangle, indices);
    // The caller reuses its arrays at once; the model must have copied them.
    colour[0] = position[0] = uv[0] = normal[0] = 9.0f;

    const HostMaterial& m = View().materials.at(0);
    EXPECT_EQ(m.name, "Texture");
    EXPECT_EQ(m.diffuse, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(m.diffuseTexture, "Load your texture here");
    const HostMesh& h = View().meshes.at(0);
    EXPECT_EQ(h.name, "torso");
    EXPECT_EQ(h.flags, 3);
    EXPECT_EQ(h.materialIndex, 0);
    // Stops the test here if the count is wrong, since the unchecked [0] below would read outside
    // an empty vector.
    ASSERT_EQ(h.vertices.size(), 1u);
    EXPECT_EQ(h.vertices[0].flags, 5);
    EXPECT_EQ(h.vertices[0].position, (std::array<float, 3>{-1.0f, 2.0f, -3.0f}));
    EXPECT_EQ(h.vertices[0].texCoords, (std::array<float, 2>{0.25f, 0.75f}));
    EXPECT_EQ(h.vertices[0].boneIndex, 7);
    EXPECT_EQ(h.normals.at(0), (std::array<float, 3>{0.9921875f, -1.0f, 0.0f}));
    EXPECT_EQ(h.triangles.at(0).vertexIndices, (std::array<msWord, 3>{0, 1, 65535}));
    EXPECT_EQ(h.triangles.at(0).normalIndices, (std::array<msWord, 3>{0, 1, 2}));
}

TEST_F(ModelLibTest, NamesAreCopiedUpToTheFirstZeroByte)
{
    msMesh* mesh = AddMesh();
    // The array holds 12 bytes: "head", a zero, "hidden" and the closing zero. Copying has to end
    // at index 4.
    char name[] = "head\0hidden";
    msMesh_SetName(mesh, name);
    // Changing the buffer after the call tells a copy from a kept pointer, which would now read
    // "Xead".
    name[0] = 'X';
    EXPECT_EQ(View().meshes[0].name, "head");
}

TEST_F(ModelLibTest, MeshHandleStaysValidWhileTheModelGrows)
{
    msMesh* first = AddMesh();
    // If the meshes lay by value in a vector, this growth would move them and leave `first`
    // dangling. The handle has to reach the same mesh among 1001.
    for (int i = 0; i < 1000; ++i)
        msModel_AddMesh(m_model.get());
    msModel_AddMaterial(m_model.get());

    msMesh_SetName(first, "first");
    for (int i = 0; i < 1000; ++i)
        msMesh_AddVertex(first);
    EXPECT_EQ(View().meshes.front().name, "first");
    EXPECT_EQ(View().meshes.front().vertices.size(), 1000u);
}

TEST_F(ModelLibTest, DestroyEmptiesTheModelAndKeepsTheHandleUsable)
{
    msModel_AddMaterial(m_model.get());
    msMesh_AddVertex(AddMesh());
    AddMesh();

    // Only the content goes. The model handle still belongs to the fixture, which frees it once at
    // the end.
    msModel_Destroy(m_model.get());
    EXPECT_EQ(msHost_GetMeshCount(m_model.get()), 0);
    EXPECT_EQ(msHost_GetMaterialCount(m_model.get()), 0);
    EXPECT_EQ(msModel_GetMeshAt(m_model.get(), 0), nullptr);

    // Numbering starts again at 0, and the new mesh 0 has no vertices although the old one had
    // one.
    EXPECT_EQ(msModel_AddMaterial(m_model.get()), 0);
    EXPECT_EQ(msModel_AddMesh(m_model.get()), 0);
    EXPECT_EQ(msHost_GetVertexCount(msModel_GetMeshAt(m_model.get(), 0)), 0);
}

TEST_F(ModelLibTest, OutOfRangeIndicesGiveNullAndChangeNothing)
{
    msModel_AddMaterial(m_model.get());
    msMesh* mesh = AddMesh();
    msMesh_AddVertex(mesh);
    msMesh_AddVertexNormal(mesh);
    msMesh_AddTriangle(mesh);

    // Each list holds one element, so 0 is the only valid index: -1 lies below it, 1 is just past
    // the end and 1 << 30 is far beyond.
    for (int index : {-1, 1, 1 << 30})
    {
        EXPECT_EQ(msModel_GetMaterialAt(m_model.get(), index), nullptr) << index;
        EXPECT_EQ(msModel_GetMeshAt(m_model.get(), index), nullptr) << index;
        EXPECT_EQ(msMesh_GetVertexAt(mesh, index), nullptr) << index;
        EXPECT_EQ(msMesh_GetTriangleAt(mesh, index), nullptr) << index;
        float normal[3] = {1.0f, 1.0f, 1.0f};
        // The setter returns nothing, so a refusal shows only afterwards: the single normal must
        // still be all zeros, not all ones.
        msMesh_SetVertexNormalAt(mesh, index, normal);
    }
    EXPECT_EQ(View().meshes[0].normals, (std::vector<std::array<float, 3>>{{0.0f, 0.0f, 0.0f}}));
}

TEST_F(ModelLibTest, NullHandlesAndArgumentsAreHarmless)
{
    // Four floats and three words are enough for the longest array that a setter here takes.
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    msWord indices[3] = {1, 2, 3};

    msModel_Destroy(nullptr);
    // On a null handle an add answers -1, which no valid index can equal, a lookup answers null, a
    // count answers 0 and a setter simply returns.
    EXPECT_EQ(msModel_AddMaterial(nullptr), -1);
    EXPECT_EQ(msModel_GetMaterialAt(nullptr, 0), nullptr);
    msMaterial_SetName(nullptr, "x");
    msMaterial_SetDiffuse(nullptr, values);
    msMaterial_SetDiffuseTexture(nullptr, "x");
    EXPECT_EQ(msModel_AddMesh(nullptr), -1);
    EXPECT_EQ(msModel_GetMeshAt(nullptr, 0), nullptr);
    msMesh_SetName(nullptr, "x");
    msMesh_SetFlags(nullptr, 1);
    msMesh_SetMaterialIndex(nullptr, 0);
    EXPECT_EQ(msMesh_AddVertex(nullptr), -1);
    EXPECT_EQ(msMesh_GetVertexAt(nullptr, 0), nullptr);
    msVertex_SetFlags(nullptr, 1);
    msVertex_SetVertex(nullptr, values);
    msVertex_SetBoneIndex(nullptr, 1);
    msVertex_SetTexCoords(nullptr, values);
    EXPECT_EQ(msMesh_AddVertexNormal(nullptr), -1);
    msMesh_SetVertexNormalAt(nullptr, 0, values);
    EXPECT_EQ(msMesh_AddTriangle(nullptr), -1);
    EXPECT_EQ(msMesh_GetTriangleAt(nullptr, 0), nullptr);
    msTriangle_SetVertexIndices(nullptr, indices);
    msTriangle_SetNormalIndices(nullptr, indices);
    msHost_ReserveMesh(nullptr, 10, 10, 10);
    EXPECT_EQ(msHost_GetMeshCount(nullptr), 0);
    EXPECT_EQ(msHost_GetVertexCount(nullptr), 0);
    msHost_FreeModel(nullptr);

    // Null arrays and names on real handles leave the stored values alone.
    msMaterial* material = msModel_GetMaterialAt(m_model.get(), msModel_AddMaterial(m_model.get()));
    // A real name goes in first, so that a null that cleared it would be noticed. The arrays were
    // never set and are compared with the zeros they start with.
    msMaterial_SetName(material, "kept");
    msMaterial_SetName(material, nullptr);
    msMaterial_SetDiffuse(material, nullptr);
    msMesh* mesh = AddMesh();
    msVertex* vertex = msMesh_GetVertexAt(mesh, msMesh_AddVertex(mesh));
    msVertex_SetVertex(vertex, nullptr);
    msVertex_SetTexCoords(vertex, nullptr);
    msTriangle_SetVertexIndices(msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh)), nullptr);
    EXPECT_EQ(View().materials[0].name, "kept");
    EXPECT_EQ(View().materials[0].diffuse, (std::array<float, 4>{}));
    EXPECT_EQ(View().meshes[0].vertices[0].position, (std::array<float, 3>{}));
    EXPECT_EQ(View().meshes[0].triangles[0].vertexIndices, (std::array<msWord, 3>{}));
}

TEST_F(ModelLibTest, ReserveKeepsContentAndIgnoresNegativeCounts)
{
    msMesh* mesh = AddMesh();
    msMesh_AddVertex(mesh);
    // Reserving changes capacity, not size: the count stays 1 and the next add returns 1.
    msHost_ReserveMesh(mesh, 50000, 50000, 20000);
    EXPECT_GE(View().meshes[0].vertices.capacity(), 50000u);
    // A negative count converted to an unsigned size would become a huge request, which
    // vector::reserve answers by throwing.
    msHost_ReserveMesh(mesh, -5, 0, -1);
    EXPECT_EQ(msHost_GetVertexCount(mesh), 1);
    EXPECT_EQ(msMesh_AddVertex(mesh), 1);
}

TEST_F(ModelLibTest, NullModelViewsAsEmpty)
{
    // A null model still yields a view that can be read, with both lists empty.
    EXPECT_TRUE(msHost_View(nullptr).meshes.empty());
    EXPECT_TRUE(msHost_View(nullptr).materials.empty());
}

} // namespace
