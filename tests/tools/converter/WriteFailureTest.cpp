// Writes that fail say why in the system's words, and a run whose standard output cannot take its
// report ends with status 3 instead of a success.
#include "tests/fixtures/SampleModel.h"
#include "tests/tools/converter/HostFixtures.h"
#include "tests/tools/converter/RunAbcImport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace
{

namespace fs = std::filesystem;

// One output format together with one way for its write to fail.
struct WriteCase
{
    // Names the test, its folder and its printed parameter, so it has to be unique in the table.
    const char* name;
    const char* extension;
    bool full; // the output is a link to /dev/full; otherwise its folder is missing
    // The system's own text for the error, expected word for word at the end of the message.
    const char* reason;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

// The extension chooses the format, so the two failures are tried on several writers, which must
// all report them in the same words.
const WriteCase kWrites[] = {
    {"JsonIntoNoFolder", "json", false, "No such file or directory"},
    {"GlbIntoNoFolder", "glb", false, "No such file or directory"},
    {"ObjIntoNoFolder", "obj", false, "No such file or directory"},
    {"DaeIntoNoFolder", "dae", false, "No such file or directory"},
    {"JsonOnAFullDisk", "json", true, "No space left on device"},
    {"GlbOnAFullDisk", "glb", true, "No space left on device"},
    {"GltfOnAFullDisk", "gltf", true, "No space left on device"},
    {"ObjOnAFullDisk", "obj", true, "No space left on device"},
};

class WriteFailureTest : public testing::TestWithParam<WriteCase>
{
};

// Every case expects the same line, with only the path and the reason changing.
TEST_P(WriteFailureTest, NamesTheReason)
{
    const WriteCase& c = GetParam();
    const fs::path folder = CTempFolder(std::string("write-failure-") + c.name);
    // "no folder" is never created, so the file cannot even be opened.
    fs::path output = folder / "no folder" / (std::string("model.") + c.extension);
    if (c.full)
    {
        // /dev/full can be opened, but each write to it fails for lack of space. This reaches the
        // errors that come after a successful open.
        output = folder / (std::string("full.") + c.extension);
        fs::create_symlink("/dev/full", output);
    }
    // The link already exists under the output's name, so without --force the run could be refused
    // before it writes.
    const AbcImportRun run = RunAbcImport({"--sample", "--force", "-o", output.string()});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find("abcimport: " + output.string() +
                              ": cannot write the output file: " + c.reason + "\n"),
              std::string::npos)
        << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteFailureTest, testing::ValuesIn(kWrites),
                         [](const testing::TestParamInfo<WriteCase>& info)
                         { return std::string(info.param.name); });

// One report that the program prints to standard output.
struct StdoutCase
{
    const char* name;
    // Shell text, quotes included. Each @ stands for the test's folder, which is known only when
    // the test runs.
    const char* args;
};

void PrintTo(const StdoutCase& c, std::ostream* out)
{
    *out << c.name;
}

const StdoutCase kReports[] = {
    {"Help", "--help"},
    {"Version", "--version"},
    {"Info", "--info --sample"},
    {"InfoJson", "--info --json --sample"},
    // Longer than the output's buffer, so that the failure comes before the last flush.
    {"LongInfo", "--info --json '@/sample.abc' '@/sample.abc' '@/sample.abc'"},
    {"Summary", "--sample --force -o '@/sample.json'"},
};

class FullStdoutTest : public testing::TestWithParam<StdoutCase>
{
};

// Builds its own command line, because standard output has to be sent to /dev/full while the
// messages go to a file.
TEST_P(FullStdoutTest, IsStatusThreeWithAMessage)
{
    const fs::path folder = CTempFolder(std::string("full-stdout-") + GetParam().name);
    std::string args = GetParam().args;
    // The search goes on behind the inserted folder. An @ in the folder's own path is thus not
    // replaced again, which would never end.
    for (auto at = args.find('@'); at != std::string::npos;
         at = args.find('@', at + folder.string().size()))
        args.replace(at, 1, folder.string());
    const fixture::Bytes sample = fixture::SampleModel().Build();
    // The unnamed stream closes at the end of this statement, so the sample is complete before the
    // command starts.
    std::ofstream(folder / "sample.abc", std::ios::binary)
        .write(reinterpret_cast<const char*>(sample.data()),
               static_cast<std::streamsize>(sample.size()));
    const fs::path errors = folder / "errors.txt";
    const std::string command =
        std::string("'") + ABCIMPORT_PATH + "' " + args + " >/dev/full 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. WEXITSTATUS means something only after
    // a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole text is compared, so the failure must be reported once and with nothing beside it.
    EXPECT_EQ(text, "abcimport: cannot write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Reports, FullStdoutTest, testing::ValuesIn(kReports),
                         [](const testing::TestParamInfo<StdoutCase>& info)
                         { return std::string(info.param.name); });

} // namespace
