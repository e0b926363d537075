// The order in which one run of the import pipeline drives the host model library, call by call.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "convert/MeshBuilder.h"
#include "import/RunImport.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/support/LoadHelpers.h"
#include "tests/support/RecordingHost.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace fixture;

// Two nodes and one triangle are enough to fix the whole order. A log emptied just before the run
// is compared with a written-out list, so the test pins the arguments and their printed form as
// well as the sequence. Emptying the host comes first, then the material, then the meshes in node
// order, parent before child.
TEST(HostCallOrder, MaterialThenOneMeshPerNodeWithVerticesNormalsThenTriangle)
{
    Model m;
    // No vertex names node 0, yet the root still gets its mesh, name, flags and material. That is
    // why the child's mesh is number 1 in the list below.
    m.root = {"root", 0, {}, {}, {}, {}, 0};
    m.root.children = {{"arm", 1, {}, {}, {}, {}, 0}};
    // The last number of each vertex ties it to node 1, "arm", so all three land in mesh1. The
    // normals are signed bytes that come out divided by 128: 127 gives 0.992188, -128 gives
    // exactly 1 in size, and 64 gives 0.5.
    m.vertices = {{{1, 2, 3}, {127, -128, 0}, 1}, {{0, 0, 0}, {0, 64, 0}, 1}, {{4, 5, 6}, {}, 1}};
    Triangle t;
    t.corners[0] = 0, t.corners[1] = 1, t.corners[2] = 2;
    // Only corner 0 has texture coordinates set. The other two show as 0 0, which proves that
    // coordinates belong to the corner and are not carried over from the one before.
    t.uv[0][0] = 0.25f, t.uv[0][1] = 0.75f;
    m.triangles = {t};
    m.withAnimation = false; // positions stay as read
    const std::string path = WriteTempFile(m.Build(), "order.abc");

    // The log is shared by the tests of this program, so it has to be emptied before the run or
    // earlier calls would count as part of this one.
    RecordedHostCalls().clear();
    CAbcModel model;
    CAbcPiecesModel pieces;
    // A made-up address, not a real model. It has to be non-null for meshes to be built at all,
    // and the code reached from here may pass it on but must not read through it.
    msModel* host = reinterpret_cast<msModel*>(std::uintptr_t{0x1000});
    const ImportOutcome result = RunImport(ImportInput::Streamed(path), {}, {model, pieces}, host);
    ASSERT_EQ(result.status, ImportStatus::Imported) << ImportMessage(result);

    // In this format x and z are negated and y is kept: position 1 2 3 becomes -1 2 -3. Negating
    // zero gives -0, which prints differently from 0, so even the sign of a zero is fixed here.
    // Corners keep their order, and each has its own vertex and normal, hence 0 1 2 for both index
    // sets.
    const std::vector<std::string> expected = {
        "msModel_Destroy",
        "msModel_AddMaterial",
        "msModel_GetMaterialAt 0",
        "msMaterial_SetName material0 Texture",
        "msMaterial_SetDiffuse material0 1 1 1 1",
        "msMaterial_SetDiffuseTexture material0 Load your texture here",
        "msModel_AddMesh",
        "msModel_GetMeshAt 0",
        "msMesh_SetName mesh0 root",
        "msMesh_SetFlags mesh0 0",
        "msMesh_SetMaterialIndex mesh0 0",
        "msModel_AddMesh",
        "msModel_GetMeshAt 1",
        "msMesh_SetName mesh1 arm",
        "msMesh_SetFlags mesh1 0",
        "msMesh_SetMaterialIndex mesh1 0",
        "msMesh_AddVertex mesh1",
        "msMesh_GetVertexAt mesh1 0",
        "msVertex_SetFlags vertex0 0",
        "msVertex_SetVertex vertex0 -1 2 -3",
        "msVertex_SetBoneIndex vertex0 -1",
        "msVertex_SetTexCoords vertex0 0.25 0.75",
        "msMesh_AddVertex mesh1",
        "msMesh_GetVertexAt mesh1 1",
        "msVertex_SetFlags vertex1 0",
        "msVertex_SetVertex vertex1 -0 0 -0",
        "msVertex_SetBoneIndex vertex1 -1",
        "msVertex_SetTexCoords vertex1 0 0",
        "msMesh_AddVertex mesh1",
        "msMesh_GetVertexAt mesh1 2",
        "msVertex_SetFlags vertex2 0",
        "msVertex_SetVertex vertex2 -4 5 -6",
        "msVertex_SetBoneIndex vertex2 -1",
        "msVertex_SetTexCoords vertex2 0 0",
        "msMesh_AddVertexNormal mesh1",
        "msMesh_SetVertexNormalAt mesh1 0 -0.992188 -1 -0",
        "msMesh_AddVertexNormal mesh1",
        "msMesh_SetVertexNormalAt mesh1 1 -0 0.5 -0",
        "msMesh_AddVertexNormal mesh1",
        "msMesh_SetVertexNormalAt mesh1 2 -0 0 -0",
        "msMesh_AddTriangle mesh1",
        "msMesh_GetTriangleAt mesh1 0",
        "msTriangle_SetVertexIndices triangle0 0 1 2",
        "msTriangle_SetNormalIndices triangle0 0 1 2",
    };
    // The lists are compared whole, so an extra, missing or moved call fails the test just as a
    // wrong argument does.
    EXPECT_EQ(RecordedHostCalls(), expected);
}

// Even msModel_Destroy must wait until the file has been read in full, otherwise a bad file would
// cost the user the model already open in the host.
TEST(HostCallOrder, RefusedImportCallsNothing)
{
    Bytes bytes = Model{}.Build();
    // One byte short at the very end is the latest point at which reading can fail, so a host call
    // made anywhere during the load would show up in the log.
    bytes.resize(bytes.size() - 1);
    const std::string path = WriteTempFile(bytes, "refused.abc");
    RecordedHostCalls().clear();
    CAbcModel model;
    CAbcPiecesModel pieces;
    const ImportOutcome result = RunImport(ImportInput::Streamed(path), {}, {model, pieces},
                                           reinterpret_cast<msModel*>(std::uintptr_t{0x1000}));
    // The status shows that the log is empty because the file was refused while being read, not
    // for some other reason.
    EXPECT_EQ(result.status, ImportStatus::Damaged);
    EXPECT_TRUE(RecordedHostCalls().empty());
}

// Calls the builder directly, without the pipeline, on a model that has something to build: two
// nodes and a triangle. An empty log therefore comes from the absent host and not from an empty
// model.
TEST(MeshBuilder, WithoutHostModelAddsNothing)
{
    Model m;
    m.root = {"root", 0, {}, {}, {}, {}, 0};
    m.root.children = {{"arm", 1, {}, {}, {}, {}, 0}};
    m.vertices = {{{}, {}, 1}, {{}, {}, 1}, {{}, {}, 1}};
    m.triangles = {Triangle{}};
    m.withAnimation = false;
    CAbcModel model;
    LoadBytes(model, m.Build(), "nohost.abc");
    RecordedHostCalls().clear();
    // Only the source model is handed over and the host is left unset. The builder keeps a plain
    // pointer, so the model must outlive it.
    CMeshBuilder builder;
    builder.m_abcModel = &model;
    builder.BuildNode(&model.m_rootNode);
    EXPECT_TRUE(RecordedHostCalls().empty());
}

// Two pieces: the materials by rank of texture index first, then each piece's mesh with its
// triangle's corners reversed and x negated.
TEST(HostCallOrder, PiecesMaterialsByTextureRankThenOneMeshPerPiece)
{
    pieces::Model m = pieces::OneTriangle();
    // The copy is taken before the edits below, so the two pieces differ only in name, texture
    // index and one vertex position.
    m.pieces.push_back(m.pieces[0]);
    m.pieces[0].name = "body";
    // Indices 2 and 0 leave a gap at 1 and run against the order of the pieces. Sorted, index 0
    // becomes material 0 and index 2 becomes material 1, so "body" comes first as a mesh but uses
    // material 1.
    m.pieces[0].textureIndex = 2;
    m.pieces[1].name = "head";
    m.pieces[1].textureIndex = 0;
    // Gives the second mesh one vertex of its own, so that reading the first piece twice would be
    // noticed. Being corner 0, it comes out last after the reversal, as vertex2 at 1 2 3.
    m.pieces[1].lods[0].vertices[0].position = {-1, 2, 3};
    const std::string path = WriteTempFile(m.Build(), "order12.abc");

    RecordedHostCalls().clear();
    CAbcModel model;
    CAbcPiecesModel pieces;
    const ImportOutcome result = RunImport(ImportInput::Streamed(path), {}, {model, pieces},
                                           reinterpret_cast<msModel*>(std::uintptr_t{0x1000}));
    ASSERT_EQ(result.status, ImportStatus::Imported) << ImportMessage(result);

    // Unlike the node format above, z keeps its sign here: only x is negated. The material is
    // named after the texture index, not its rank, so material1 is "Texture 2". Vertex and
    // triangle numbers start again at 0 in each mesh.
    const std::vector<std::string> expected = {
        "msModel_Destroy",
        "msModel_AddMaterial",
        "msModel_GetMaterialAt 0",
        "msMaterial_SetName material0 Texture",
        "msMaterial_SetDiffuse material0 1 1 1 1",
        "msMaterial_SetDiffuseTexture material0 Load your texture here",
        "msModel_AddMaterial",
        "msModel_GetMaterialAt 1",
        "msMaterial_SetName material1 Texture 2",
        "msMaterial_SetDiffuse material1 1 1 1 1",
        "msMaterial_SetDiffuseTexture material1 Load your texture here",
        "msModel_AddMesh",
        "msModel_GetMeshAt 0",
        "msMesh_SetName mesh0 body",
        "msMesh_SetFlags mesh0 0",
        "msMesh_SetMaterialIndex mesh0 1",
        "msMesh_AddVertex mesh0",
        "msMesh_GetVertexAt mesh0 0",
        "msVertex_SetFlags vertex0 0",
        "msVertex_SetVertex vertex0 -7 8 10",
        "msVertex_SetBoneIndex vertex0 -1",
        "msVertex_SetTexCoords vertex0 0.5 0.5",
        "msMesh_AddVertex mesh0",
        "msMesh_GetVertexAt mesh0 1",
        "msVertex_SetFlags vertex1 0",
        "msVertex_SetVertex vertex1 -4 5 6",
        "msVertex_SetBoneIndex vertex1 -1",
        "msVertex_SetTexCoords vertex1 0.25 0.75",
        "msMesh_AddVertex mesh0",
        "msMesh_GetVertexAt mesh0 2",
        "msVertex_SetFlags vertex2 0",
        "msVertex_SetVertex vertex2 -1 2 3",
        "msVertex_SetBoneIndex vertex2 -1",
        "msVertex_SetTexCoords vertex2 0 1",
        "msMesh_AddVertexNormal mesh0",
        "msMesh_SetVertexNormalAt mesh0 0 -0 0 1",
        "msMesh_AddVertexNormal mesh0",
        "msMesh_SetVertexNormalAt mesh0 1 -0 0 1",
        "msMesh_AddVertexNormal mesh0",
        "msMesh_SetVertexNormalAt mesh0 2 -0 0 1",
        "msMesh_AddTriangle mesh0",
        "msMesh_GetTriangleAt mesh0 0",
        "msTriangle_SetVertexIndices triangle0 0 1 2",
        "msTriangle_SetNormalIndices triangle0 0 1 2",
        "msModel_AddMesh",
        "msModel_GetMeshAt 1",
        "msMesh_SetName mesh1 head",
        "msMesh_SetFlags mesh1 0",
        "msMesh_SetMaterialIndex mesh1 0",
        "msMesh_AddVertex mesh1",
        "msMesh_GetVertexAt mesh1 0",
        "msVertex_SetFlags vertex0 0",
        "msVertex_SetVertex vertex0 -7 8 10",
        "msVertex_SetBoneIndex vertex0 -1",
        "msVertex_SetTexCoords vertex0 0.5 0.5",
        "msMesh_AddVertex mesh1",
        "msMesh_GetVertexAt mesh1 1",
        "msVertex_SetFlags vertex1 0",
        "msVertex_SetVertex vertex1 -4 5 6",
        "msVertex_SetBoneIndex vertex1 -1",
        "msVertex_SetTexCoords vertex1 0.25 0.75",
        "msMesh_AddVertex mesh1",
        "msMesh_GetVertexAt mesh1 2",
        "msVertex_SetFlags vertex2 0",
        "msVertex_SetVertex vertex2 1 2 3",
        "msVertex_SetBoneIndex vertex2 -1",
        "msVertex_SetTexCoords vertex2 0 1",
        "msMesh_AddVertexNormal mesh1",
        "msMesh_SetVertexNormalAt mesh1 0 -0 0 1",
        "msMesh_AddVertexNormal mesh1",
        "msMesh_SetVertexNormalAt mesh1 1 -0 0 1",
        "msMesh_AddVertexNormal mesh1",
        "msMesh_SetVertexNormalAt mesh1 2 -0 0 1",
        "msMesh_AddTriangle mesh1",
        "msMesh_GetTriangleAt mesh1 0",
        "msTriangle_SetVertexIndices triangle0 0 1 2",
        "msTriangle_SetNormalIndices triangle0 0 1 2",
    };
    EXPECT_EQ(RecordedHostCalls(), expected);
}
