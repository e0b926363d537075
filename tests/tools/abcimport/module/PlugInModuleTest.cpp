// The plug-in modules as the converter hosts them: each told by its type, and the export module's
// dialog answered with the output's name, writing the file the pipeline writes in process.
#include "tools/abcimport/module/PlugInModule.h"

#include "tests/support/HostFixtures.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "import/RunImport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"
#include "modellib/LinkedReadFunctions.h"
#include "plugin/WarningBox.h"
#include "plugin/export/ExportText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Loads the built plug-in modules from their paths and compares what they do with the same work
// done in process. A sample is imported with its joints into a host model, which is then exported
// once by RunExport and once through the module, and the file's bytes and the message box must
// match the in-process result. A host model without meshes covers the refusal.
Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The version-12 sample in the converter's host model, with its joints.
HostModelPtr SampleWithJoints()
{
    HostModelPtr host = MakeHostModel();
    // The options keep only a pointer to this table, so it has to live until RunImport returns.
    const msJointFunctions joints = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    options.jointFunctions = &joints;
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(RunImport(ImportInput::Streamed(VORNICK_SAMPLE12_PATH), options, {geometry, pieces},
                          host.get())
                    .Imported());
    return host;
}

TEST(PlugInModule, TellsTheImporterFromTheExporterByItsType)
{
    const CPlugInModule importer(IMPORT_PLUGIN_PATH);
    const CPlugInModule exporter(EXPORT_PLUGIN_PATH);
    // Readiness is asserted first, so a module that failed to load reports its own problem instead
    // of a wrong kind.
    ASSERT_TRUE(importer.Ready()) << importer.Problem();
    ASSERT_TRUE(exporter.Ready()) << exporter.Problem();
    EXPECT_EQ(importer.Kind(), PlugInKind::Import);
    EXPECT_EQ(exporter.Kind(), PlugInKind::Export);
}

TEST(PlugInModule, TheExportDialogTakesTheOutputAndTheFileIsThePipelines)
{
    // One host model serves both exports, so a difference in the files comes from the export path
    // and not from the input.
    HostModelPtr host = SampleWithJoints();
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome inProcess = RunExport(host.get(), {&readers, ReadCarriedModelBlock});
    ASSERT_TRUE(inProcess.Exported()) << inProcess.problem;

    const CPlugInModule module(EXPORT_PLUGIN_PATH);
    ASSERT_TRUE(module.Ready()) << module.Problem();
    // The folder's name has a space, so the path must pass through the dialog whole.
    const std::string output = CTempFolder("module export") + "/sample12.abc";
    const PlugInExport run = RunExportPlugIn(module.PlugIn(), host.get(), output);
    EXPECT_TRUE(run.written);
    // The sample's coarser level is not imported, and its one box says the file has none.
    EXPECT_EQ(run.messages,
              std::vector<std::string>{WarningBoxText(ExportWarningLines(inProcess.warnings))});
    // The expected bytes are written from the in-process model, so no stored reference file needs
    // updating when the format's output changes.
    EXPECT_EQ(FileBytes(output), CAbcPiecesWriter(*inProcess.model).Write());
}

TEST(PlugInModule, ARefusedExportIsItsBoxAndNoFile)
{
    // A new host model has no meshes, which is what the exporter refuses.
    HostModelPtr host = MakeHostModel();
    const CPlugInModule module(EXPORT_PLUGIN_PATH);
    ASSERT_TRUE(module.Ready()) << module.Problem();
    const std::string output = CTempFolder("module refusal") + "/empty.abc";
    const PlugInExport run = RunExportPlugIn(module.PlugIn(), host.get(), output);
    EXPECT_FALSE(run.written);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].find("no mesh"), std::string::npos) << run.messages[0];
    // Checked on disk as well as through `written`, so that an empty or partial file left behind
    // would fail the test.
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
