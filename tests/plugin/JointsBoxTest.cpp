// The import command with the joints box of its dialog: ticked, the host model gets the joints,
// keys and weights that the converter's own import gives it; unticked, none; a model of more
// nodes than the modeller's joints gets its meshes and a message.
#include "tests/fixtures/AbcFixture.h"
#include "tests/plugin/PlugInModule.h"
#include "tests/support/TwoNodeModel.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "import/RunImport.h"
#include "modellib/LinkedJointFunctions.h"
#include "plugin/resource.h"

#include <gtest/gtest.h>

namespace
{

using namespace plugintest;
using dialogs::CScriptedDriver;

// The host model that the import in this process makes of `path` with joints.
std::string ConvertersImport(const std::string& path)
{
    // options keeps only a pointer to this, so it has to live until RunImport has returned.
    const msJointFunctions functions = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    options.jointFunctions = &functions;
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    HostPtr host = EmptyHost();
    const ImportOutcome outcome =
        RunImport(ImportInput::Streamed(path), options, {geometry, pieces}, host.get());
    // A failed import is reported here, but the JSON is returned all the same and the caller's
    // comparison still runs.
    EXPECT_TRUE(outcome.Imported());
    return msHost_JsonText(host.get());
}

// A file and the number of joints its import must give.
struct Ticked
{
    std::size_t bones;
    std::string path;
};

class TickedBox : public testing::TestWithParam<Ticked>
{
};

// Counts the joints first, then compares the whole host as JSON. The plug-in starts from an
// occupied host and the converter's import from an empty one, so equal text also means that
// nothing of the old model is left.
TEST_P(TickedBox, ImportsTheJointsAsTheConverterDoes)
{
    CScriptedDriver driver;
    driver.Check(IDC_JOINTS).Type(IDC_FILENAME, GetParam().path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(msHost_View(host.get()).bones.size(), GetParam().bones);
    EXPECT_EQ(run.hostAfter, ConvertersImport(GetParam().path));
}

// The test's name is derived from the number of joints: 2 gives Version6, anything else Version12.
// Another file here needs a name of its own, as names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Files, TickedBox,
    testing::Values(Ticked{2, fixture::WriteTempFile(TwoNodeModel(2, 3).Build(), "ticked.abc")},
                    Ticked{5, VORNICK_SAMPLE12_PATH}),
    [](const testing::TestParamInfo<Ticked>& info)
    { return info.param.bones == 2 ? std::string("Version6") : std::string("Version12"); });

// Ticks the box and unticks it again, so that the state at the time of Enter decides. The result
// must equal an import that did not touch the box, and the JSON must not even hold a "bones" key.
TEST(JointsBox, UntickedTheImportHasNoJoints)
{
    CScriptedDriver driver;
    driver.Check(IDC_JOINTS).Check(IDC_JOINTS, false).Type(IDC_FILENAME, VORNICK_SAMPLE12_PATH);
    driver.PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = EmptyHost();
    EXPECT_EQ(RunWith(*plugIn, host.get(), driver).result, 0);
    EXPECT_TRUE(msHost_View(host.get()).bones.empty());
    EXPECT_EQ(msHost_JsonText(host.get()), ImportTyped(*NewPlugIn(), VORNICK_SAMPLE12_PATH));
    EXPECT_EQ(msHost_JsonText(host.get()).find("\"bones\""), std::string::npos);
}

TEST(JointsBox, MoreNodesThanTheModellersJointsGiveTheMeshesAndAMessage)
{
    fixture::Model model = TwoNodeModel(2, 3);
    // The model starts with two nodes, so 128 more make 130, just past the limit of 128 joints.
    for (int i = 0; i < 128; ++i)
        model.root.children.push_back({"node " + std::to_string(i), 0, {}, {}, {}, {}, 0});
    // Built after the nodes are added, because the animation is made from the node tree and has to
    // cover the new nodes too.
    model.animations = {fixture::StillAnimation(model.root, 1)};
    const std::string path = fixture::WriteTempFile(model.Build(), "many nodes.abc");
    CScriptedDriver driver;
    driver.Check(IDC_JOINTS).Type(IDC_FILENAME, path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    EXPECT_EQ(RunWith(*plugIn, host.get(), driver).result, 0);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "LithTech ABC Importer");
    EXPECT_EQ(driver.Messages()[0].text,
              "The model has 130 nodes, more than the 128 joints MilkShape 3D can hold, so the "
              "joints were left out; the meshes were imported.");
    const HostModel& imported = msHost_View(host.get());
    // Leaving out the joints costs no geometry: each of the 130 nodes still gives its mesh.
    EXPECT_EQ(imported.meshes.size(), 130u);
    EXPECT_TRUE(imported.bones.empty());
}

} // namespace
