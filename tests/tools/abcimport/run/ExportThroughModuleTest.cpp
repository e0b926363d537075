// An .ms3d model written through the export module: the file and the warnings the pipeline gives
// in process for the same host model; a damaged file is refused with the reader's words and
// nothing written.
#include "tools/abcimport/run/ExportThroughModule.h"

#include "tests/fixtures/Ms3dFixture.h"
#include "tests/support/HostFixtures.h"

#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedReadFunctions.h"
#include "ms3d/Ms3dFileError.h"
#include "ms3d/Ms3dHostModel.h"
#include "plugin/export/ExportText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// A path that cannot be opened gives an empty vector rather than an error, so a missing output
// shows up as a mismatch where the contents are compared.
Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of its statement, so the file is closed before the
// path is returned and can be read at once. Returning the path lets a test create and name its
// input in one expression.
std::string Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The expected file and warnings are computed by running the pipeline in this process, not stored,
// so the comparison follows changes in the writer or the wording.
TEST(ExportThroughModule, WritesWhatThePipelineWritesForTheSameHostModel)
{
    const Bytes ms3d = fixture::MakeMs3d().bytes;
    const std::string folder = CTempFolder("export through module");
    const std::string input = Write(folder + "/model.ms3d", ms3d);
    HostModelPtr host = MakeHostModel();
    ReadMs3dIntoHost(ms3d, input, host.get());
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome inProcess = RunExport(host.get(), {&readers, ReadCarriedModelBlock});
    // An assertion rather than an expectation, because the model is dereferenced below.
    ASSERT_TRUE(inProcess.Exported()) << inProcess.problem;

    const CPlugInModule module(EXPORT_PLUGIN_PATH);
    ASSERT_TRUE(module.Ready()) << module.Problem();
    const std::string output = folder + "/model.abc";
    // The input is passed twice: as the path to read and as the name to report it by. The
    // damaged-file test passes a different name and gets it back as the subject.
    const Conversion done = ExportThroughModule(module, input, input, output);
    EXPECT_EQ(done.status, kExitImported);
    EXPECT_EQ(FileBytes(output), CAbcPiecesWriter(*inProcess.model).Write());
    std::vector<std::string> printed;
    for (const Problem& problem : done.problems)
    {
        EXPECT_EQ(problem.subject, output);
        printed.push_back(problem.text);
    }
    std::vector<std::string> expected;
    // The texts are compared as whole vectors, so the order and number of the warnings count as
    // well as their words.
    for (const std::string& line : ExportWarningLines(inProcess.warnings))
        expected.push_back("warning: " + line);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(done.meshes, 2u);
    EXPECT_EQ(done.triangles, 3u);
}

TEST(ExportThroughModule, ADamagedFileIsRefusedWithTheReadersWordsAndNothingWritten)
{
    const Bytes ms3d = fixture::MakeMs3d().bytes;
    const std::string folder = CTempFolder("export through module, damaged");
    // Half of the fixture's bytes are kept, so the file starts correctly and ends too early.
    const std::string input =
        Write(folder + "/cut.ms3d", Bytes(ms3d.begin(), ms3d.begin() + ms3d.size() / 2));
    std::string words;
    try
    {
        // Reading the same bytes directly gives the expected message. If nothing is thrown, the
        // string stays empty and the assertion below stops the test.
        ReadMs3dIntoHost(FileBytes(input), input, MakeHostModel().get());
    }
    catch (const CMs3dFileError& error)
    {
        words = error.what();
    }
    ASSERT_FALSE(words.empty());

    const CPlugInModule module(EXPORT_PLUGIN_PATH);
    ASSERT_TRUE(module.Ready()) << module.Problem();
    const std::string output = folder + "/cut.abc";
    const Conversion done = ExportThroughModule(module, input, "cut.ms3d", output);
    EXPECT_EQ(done.status, kExitRefused);
    ASSERT_EQ(done.problems.size(), 1u);
    EXPECT_EQ(done.problems[0].subject, "cut.ms3d");
    EXPECT_EQ(done.problems[0].text, words);
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
