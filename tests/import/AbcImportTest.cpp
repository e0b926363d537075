// One import from file to host model: the limits, refusals that leave the host model alone, and
// the material of a finished import.
#include "abc/AbcModel.h"
#include "modellib/HostModel.h"
#include "modellib/msHost.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/ImportFile.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace fixture;

namespace
{

// A host model that already holds something, so that a refusal can be seen to keep it.
Model SizedModel(std::size_t triangles, std::size_t vertices)
{
    Model m;
    m.vertices.resize(vertices);
    m.triangles.resize(triangles);
    m.animations = {StillAnimation(m.root, 1)};
    return m;
}

struct LimitCase
{
    std::size_t triangles, vertices;
    bool refused;
};

class LimitTest : public testing::TestWithParam<LimitCase>
{
};

TEST_P(LimitTest, RefusesOnlyModelsAboveTheLimits)
{
    const LimitCase& c = GetParam();
    const std::string path =
        WriteTempFile(SizedModel(c.triangles, c.vertices).Build(), "limits.abc");
    HostModelPtr host = OccupiedHost();
    const std::string before = msHost_JsonText(host.get());
    CAbcModel model;
    const ImportOutcome result = ImportFile(model, path, host.get());
    if (c.refused)
    {
        EXPECT_EQ(result.status, ImportStatus::TooLarge);
        EXPECT_EQ(result.faces, c.triangles);
        EXPECT_EQ(result.vertices, c.vertices);
        EXPECT_EQ(msHost_JsonText(host.get()), before);
        EXPECT_EQ(model.m_triangleCount, c.triangles) << "the model keeps what it loaded";
    }
    else
    {
        EXPECT_EQ(result.status, ImportStatus::Imported);
        ASSERT_EQ(msHost_GetMeshCount(host.get()), 1);
        EXPECT_EQ(msHost_View(host.get()).meshes[0].triangles.size(), c.triangles);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LimitTest,
                         testing::Values(LimitCase{16384, 8192, false}, LimitCase{16385, 100, true},
                                         LimitCase{10, 8193, true}));

TEST(AbcImport, SuccessLeavesOneMaterialAndTheNewMeshes)
{
    Model m;
    m.root.children = {{"child", 1, {}, {}, {}, {}, 0}};
    m.animations = {StillAnimation(m.root, 1)};
    const std::string path = WriteTempFile(m.Build(), "good.abc");
    HostModelPtr host = OccupiedHost();
    CAbcModel model;
    const ImportOutcome result = ImportFile(model, path, host.get());
    EXPECT_EQ(result.status, ImportStatus::Imported);
    EXPECT_TRUE(ImportMessage(result).empty());
    const HostModel& h = msHost_View(host.get());
    ASSERT_EQ(h.materials.size(), 1u);
    EXPECT_EQ(h.materials[0].name, "Texture");
    EXPECT_EQ(h.materials[0].diffuse, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(h.materials[0].diffuseTexture, "Load your texture here");
    ASSERT_EQ(h.meshes.size(), 2u);
    EXPECT_EQ(h.meshes[0].name, "root");
    EXPECT_EQ(h.meshes[1].name, "child");
}

TEST(AbcImport, RefusalsKeepTheHostModel)
{
    Bytes damaged = SizedModel(2, 3).Build();
    damaged.resize(damaged.size() - 5);
    const std::string damagedPath = WriteTempFile(damaged, "damaged.abc");
    const std::string empty = WriteTempFile({}, "x.abc");
    const std::string missing = empty + " and a missing part";
    // A folder is no file: the open refuses it, as the system's own file layer does.
    const std::string folder = std::filesystem::path(empty).parent_path().string();
    struct
    {
        std::string path;
        ImportStatus status;
        std::string where; // the section and record the file layer names
        std::uint64_t offset;
    } cases[] = {
        {missing, ImportStatus::CannotOpen, "", 0},
        {folder, ImportStatus::CannotOpen, "", 0},
        {empty, ImportStatus::Damaged, "", 0},
        // The dimensions record that the cut leaves short starts at byte 411.
        {damagedPath, ImportStatus::Damaged, "AnimDims section, dimensions", 411},
    };
    for (const auto& c : cases)
    {
        HostModelPtr host = OccupiedHost();
        const std::string before = msHost_JsonText(host.get());
        CAbcModel model;
        const ImportOutcome result = ImportFile(model, c.path, host.get());
        EXPECT_EQ(result.status, c.status) << ImportMessage(result);
        EXPECT_EQ(result.fileError ? result.fileError->Where() : "", c.where)
            << ImportMessage(result);
        EXPECT_EQ(result.fileError ? result.fileError->Offset() : 0u, c.offset);
        EXPECT_EQ(msHost_JsonText(host.get()), before);
        EXPECT_EQ(model.m_vertexCount, 0u);
    }
    // Both hosts say so in these words, rather than as a first section cut short.
    HostModelPtr host = OccupiedHost();
    CAbcModel model;
    EXPECT_EQ(ImportMessage(ImportFile(model, empty, host.get())),
              "Damaged file: " + empty + ": the file is empty");
}

TEST(AbcImport, SecondImportSeesOnlyItsOwnFile)
{
    Model full = SizedModel(1, 3);
    full.root.children = {{"child", 1, {}, {}, {}, {}, 0}};
    full.animations = {StillAnimation(full.root, 1)};
    Model bare;
    bare.withNodes = bare.withAnimation = bare.withAnimDims = false;
    const std::string fullPath = WriteTempFile(full.Build(), "full.abc");
    const std::string barePath = WriteTempFile(bare.Build(), "bare.abc");

    CAbcModel reused;
    HostModelPtr host = MakeHostModel();
    ImportFile(reused, fullPath, host.get());
    ImportFile(reused, barePath, host.get());

    CAbcModel fresh;
    HostModelPtr expected = MakeHostModel();
    ImportFile(fresh, barePath, expected.get());
    EXPECT_EQ(msHost_JsonText(host.get()), msHost_JsonText(expected.get()));
    EXPECT_EQ(reused.CountNodes(), 1u);
}

} // namespace
