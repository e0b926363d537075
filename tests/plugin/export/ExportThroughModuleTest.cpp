// The export module writing a model the import left with its joints: through the module's dialog
// the file is the one the pipeline and the writer give in process; and with the readers an older
// modeller lacks, the model exports without joints, or without what the comment carried, and
// never crashes. A refused export or a failed write leaves no file.
#include "tests/plugin/PlugInModule.h"
#include "tests/plugin/export/SampleHost.h"

#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "framework/CFile.h"
#include "modellib/LinkedReadFunctions.h"
#include "plugin/export/ExportText.h"
#include "plugin/export/ModuleExport.h"
#include "plugin/export/resource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace
{

namespace fs = std::filesystem;
using namespace plugintest;
using Bytes = std::vector<std::uint8_t>;

std::string In(const std::string& name)
{
    const fs::path folder = fs::path(testing::TempDir()) / "export through the module";
    fs::create_directories(folder);
    return (folder / name).string();
}

Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Load(CAbcPiecesModel& model, const std::string& path)
{
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead)) << path;
    CArchive archive(&file, CArchive::load);
    model.Serialize(archive);
}

TEST(ExportThroughModule, WritesTheFileThePipelineWritesInProcess)
{
    HostPtr host = ImportedWithJoints();
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome inProcess = RunExport(host.get(), {&readers, ReadCarriedModelBlock});
    ASSERT_TRUE(inProcess.Exported()) << inProcess.problem;
    const Bytes expected = CAbcPiecesWriter(*inProcess.model).Write();

    const std::string path = In("sample12.abc");
    fs::remove(path);
    dialogs::CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.hostAfter, run.hostBefore);
    // The one box says that the sample's coarser level is not written.
    EXPECT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(FileBytes(path), expected);
}

TEST(ExportThroughModule, RefusalWritesNothingAndSaysWhy)
{
    const std::string path = In("refused.abc");
    fs::remove(path);
    HostPtr host = EmptyHost();
    dialogs::CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    msModel_AddMaterial(host.get());
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.hostAfter, run.hostBefore);
    EXPECT_EQ(run.moduleAfter, &kHostModule);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "LithTech ABC Exporter");
    EXPECT_EQ(driver.Messages()[0].text, ExportRefusalText(path, "the model has no mesh"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(driver.Problems().empty());
}

// What a modeller's library lacks, as the module's table of readers then holds it.
struct ReadersCase
{
    const char* name;
    void (*remove)(msReadFunctions&);
    std::size_t nodes;      // in the file written
    std::size_t animations; // likewise
    const char* animation;  // the name of its first animation
    std::size_t firstKeys;  // that animation's keys
    Warnings warnings;      // what the export says of it
};

void PrintTo(const ReadersCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportWithReaders : public testing::TestWithParam<ReadersCase>
{
};

TEST_P(ExportWithReaders, WritesWhatTheModellerCanGive)
{
    const ReadersCase& c = GetParam();
    HostPtr host = ImportedWithJoints();
    const std::string before = msHost_JsonText(host.get());
    msReadFunctions readers = LinkedReadFunctions();
    c.remove(readers);
    const std::string path = In(std::string(c.name) + ".abc");
    fs::remove(path);
    const ModuleExportOutcome outcome = ExportHostModel(host.get(), path, false, readers);
    ASSERT_TRUE(outcome.written) << outcome.refusal;
    EXPECT_EQ(msHost_JsonText(host.get()), before);
    EXPECT_EQ(outcome.warningLines, ExportWarningLines(c.warnings));
    CAbcPiecesModel written;
    Load(written, path);
    EXPECT_EQ(written.m_nodes.size(), c.nodes);
    ASSERT_EQ(written.m_animations.size(), c.animations);
    EXPECT_EQ(written.m_animations[0].name.text.Bytes(), c.animation);
    EXPECT_EQ(written.m_animations[0].keys.size(), c.firstKeys);
}

// The sample's 5 nodes and its own 2 animations of the 4 on the timeline (the others are its child
// model's), the first "Idle" of 2 keys; its coarser level was not imported. The joint readers are
// all or none: without one of them one node "root", the socket's joint gone, and each animation
// of the timeline holds one key. Without the comment there is no timeline: one animation "base"
// over every frame keyed, 9 of them.
INSTANTIATE_TEST_SUITE_P(
    Libraries, ExportWithReaders,
    testing::Values(
        ReadersCase{"Every_reader",
                    [](msReadFunctions&) {},
                    5,
                    2,
                    "Idle",
                    2,
                    {{WarningKind::LodsLeftOut, {}, 0, 1}}},
        ReadersCase{"No_joint_readers", [](msReadFunctions& f) { f = {}; }, 1, 1, "base", 1, {}},
        ReadersCase{"Joints_but_one_reader",
                    [](msReadFunctions& f) { f.getRotationKeyAt = nullptr; },
                    1,
                    2,
                    "Idle",
                    1,
                    {{WarningKind::SocketNodeGone, "RightHand", 0, 0},
                     {WarningKind::LodsLeftOut, {}, 0, 1}}},
        ReadersCase{"No_comment_reader",
                    [](msReadFunctions& f) { f.getComment = nullptr; },
                    5,
                    1,
                    "base",
                    9,
                    {{WarningKind::NoCommentReader, {}, 0, 0}}}),
    [](const testing::TestParamInfo<ReadersCase>& info) { return std::string(info.param.name); });

// A file that cannot be created is a refusal naming the system's reason, whichever the format.
TEST(ExportHostModel, FailedWriteLeavesNoFile)
{
    HostPtr host = ImportedWithJoints();
    const msReadFunctions readers = LinkedReadFunctions();
    for (const char* name : {"no such folder/model.abc", "no such folder/model.lta"})
    {
        const std::string unwritable = In(name);
        const ModuleExportOutcome failed =
            ExportHostModel(host.get(), unwritable, AsksForLta(name), readers);
        EXPECT_FALSE(failed.written);
        EXPECT_EQ(failed.refusal.rfind("The model was not exported to " + unwritable +
                                           ": cannot write the file: ",
                                       0),
                  0u)
            << failed.refusal;
        EXPECT_FALSE(fs::exists(unwritable));
    }
}

} // namespace
