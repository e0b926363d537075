// The import of a later-version file into a host model: the version table, what the host model
// receives from the most detailed level, and the limits on it.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "modellib/HostModel.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/ImportFile.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace
{

struct VersionCase
{
    std::string name;
    Bytes file;
    bool imports;
    std::uint32_t version = 0; // the one the refusal names
};

Bytes PiecesOfVersion(std::uint32_t version)
{
    pieces::Model m = pieces::OneTriangle();
    m.version = version;
    return m.Build();
}

} // namespace

TEST(PiecesImport, VersionTable)
{
    std::vector<VersionCase> cases = {{"6", SampleModel().Build(), true}};
    for (std::uint32_t v : {9u, 10u, 11u, 12u})
        cases.push_back({std::to_string(v), PiecesOfVersion(v), true});
    for (std::uint32_t v : {13u, 0u, 6u, 8u, 99u, 0xFFFFFFFFu})
        cases.push_back(
            {"later layout, version " + std::to_string(v), PiecesOfVersion(v), false, v});
    for (const VersionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTempFile(c.file, "version.abc");
        HostModelPtr host = OccupiedHost();
        const std::string before = msHost_JsonText(host.get());
        CAbcModel model;
        CAbcPiecesModel pieces;
        const ImportOutcome result = ImportFile(model, pieces, path, host.get());
        if (c.imports)
        {
            EXPECT_EQ(result.status, ImportStatus::Imported) << ImportMessage(result);
            EXPECT_TRUE(ImportMessage(result).empty());
            continue;
        }
        EXPECT_EQ(result.status, ImportStatus::UnsupportedVersion);
        ASSERT_TRUE(result.fileError);
        EXPECT_EQ(result.fileError->Problem(),
                  "ABC version " + std::to_string(c.version) + " is not supported");
        EXPECT_EQ(result.family, AbcFamily::Pieces);
        EXPECT_EQ(msHost_JsonText(host.get()), before);
        EXPECT_TRUE(pieces.m_pieces.empty());
        EXPECT_EQ(pieces.m_header.version, 0u);
    }
}

namespace
{

// Two pieces of texture index 4 and one of index 1, each with its own triangle.
pieces::Model ThreePieces()
{
    pieces::Model m = pieces::OneTriangle();
    m.lodCount = 2;
    pieces::Piece base = m.pieces[0];
    base.lods.push_back(base.lods[0]);
    base.lods[1].triangles.push_back(base.lods[1].triangles[0]); // level 1 is not imported
    m.pieces = {base, base, base};
    m.pieces[0].name = "torso";
    m.pieces[0].textureIndex = 4;
    m.pieces[1].name = "head";
    m.pieces[1].textureIndex = 1;
    m.pieces[2].name = "arms";
    m.pieces[2].textureIndex = 4;
    m.pieces[1].lods[0].vertices[0].position = {-1, 2, -3};
    m.pieces[1].lods[0].vertices[0].normal = {0.6f, 0, 0.8f};
    m.lodDistances = {300};
    return m;
}

} // namespace

TEST(PiecesImport, BuildsOneMaterialPerUsedTextureAndOneMeshPerPieceOfLevelZero)
{
    const std::string path = WriteTempFile(ThreePieces().Build(), "pieces.abc");
    HostModelPtr host = OccupiedHost();
    CAbcModel model;
    const ImportOutcome result = ImportFile(model, path, host.get());
    ASSERT_EQ(result.status, ImportStatus::Imported) << ImportMessage(result);
    const HostModel& view = msHost_View(host.get());
    ASSERT_EQ(view.materials.size(), 2u);
    EXPECT_EQ(view.materials[0].name, "Texture");
    EXPECT_EQ(view.materials[1].name, "Texture 2");
    EXPECT_EQ(view.materials[1].diffuseTexture, "Load your texture here");
    ASSERT_EQ(view.meshes.size(), 3u);
    const char* names[] = {"torso", "head", "arms"};
    const int materials[] = {1, 0, 1};
    for (int i = 0; i < 3; ++i)
    {
        const HostMesh& mesh = view.meshes[i];
        EXPECT_EQ(mesh.name, names[i]);
        EXPECT_EQ(mesh.materialIndex, materials[i]);
        EXPECT_EQ(mesh.flags, 0);
        ASSERT_EQ(mesh.triangles.size(), 1u);
        ASSERT_EQ(mesh.vertices.size(), 3u);
        EXPECT_EQ(mesh.normals.size(), 3u);
    }
    // The corners come reversed, x negated, the texture coordinates as each corner stored them.
    const HostMesh& head = view.meshes[1];
    const std::array<float, 3> last = {-7, 8, 10}, first = {1, 2, -3};
    EXPECT_EQ(head.vertices[0].position, last);
    EXPECT_EQ(head.vertices[2].position, first);
    EXPECT_EQ(head.vertices[0].texCoords, (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_EQ(head.vertices[2].texCoords, (std::array<float, 2>{0, 1}));
    EXPECT_EQ(head.vertices[2].boneIndex, -1);
    EXPECT_EQ(head.normals[2], (std::array<float, 3>{-0.6f, 0, 0.8f}));
    EXPECT_EQ(head.normals[0], (std::array<float, 3>{-0.0f, 0, 1}));
}

TEST(PiecesImport, LimitsApplyToLevelZeroSummedOverThePieces)
{
    struct Case
    {
        std::size_t pieces, triangles, vertices;
        bool refused;
        std::uint64_t faces, shownVertices; // as counted against the limits
    };
    const Case cases[] = {
        {2, 8192, 3, false, 0, 0},
        {2, 8193, 3, true, 16386, 6},
        {2, 1, 4096, false, 0, 0},
        {3, 1, 2731, true, 3, 8193},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.triangles);
        pieces::Model m = pieces::OneTriangle();
        pieces::Lod& lod = m.pieces[0].lods[0];
        lod.triangles.resize(c.triangles, lod.triangles[0]);
        lod.vertices.resize(c.vertices, lod.vertices[0]);
        // A coarser level of the same size does not count.
        m.pieces[0].lods.push_back(lod);
        m.pieces.resize(c.pieces, m.pieces[0]);
        const std::string path = WriteTempFile(m.Build(), "limits12.abc");
        HostModelPtr host = OccupiedHost();
        const std::string before = msHost_JsonText(host.get());
        CAbcModel model;
        const ImportOutcome result = ImportFile(model, path, host.get());
        if (c.refused)
        {
            EXPECT_EQ(result.status, ImportStatus::TooLarge);
            EXPECT_EQ(result.faces, c.faces);
            EXPECT_EQ(result.vertices, c.shownVertices);
            EXPECT_EQ(msHost_JsonText(host.get()), before);
        }
        else
            EXPECT_EQ(result.status, ImportStatus::Imported) << ImportMessage(result);
    }
}
