// Writes that fail say why in the system's words, and a run whose standard output cannot take its
// report ends with status 3 instead of a success.
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace
{

namespace fs = std::filesystem;

struct WriteCase
{
    const char* name;
    const char* extension;
    bool full; // the output is a link to /dev/full; otherwise a folder of its name is there
    const char* reason;
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

const WriteCase kWrites[] = {
    {"JsonOverAFolder", "json", false, "Is a directory"},
    {"GlbOverAFolder", "glb", false, "Is a directory"},
    {"ObjOverAFolder", "obj", false, "Is a directory"},
    {"DaeOverAFolder", "dae", false, "Is a directory"},
    {"JsonOnAFullDisk", "json", true, "No space left on device"},
    {"GlbOnAFullDisk", "glb", true, "No space left on device"},
    {"GltfOnAFullDisk", "gltf", true, "No space left on device"},
    {"ObjOnAFullDisk", "obj", true, "No space left on device"},
};

class WriteFailureTest : public testing::TestWithParam<WriteCase>
{
};

TEST_P(WriteFailureTest, NamesTheReason)
{
    const WriteCase& c = GetParam();
    const fs::path folder = CTempFolder(std::string("write-failure-") + c.name);
    // A missing folder is made, so the write that fails is the one over a folder.
    fs::path output = folder / (std::string("model.") + c.extension);
    if (!c.full)
        fs::create_directories(output);
    if (c.full)
    {
        output = folder / (std::string("full.") + c.extension);
        fs::create_symlink("/dev/full", output);
    }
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

struct StdoutCase
{
    const char* name;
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
    {"LongInfo", "--info --json @/sample.abc @/sample.abc @/sample.abc"},
    {"Summary", "--sample --force -o @/sample.json"},
};

class FullStdoutTest : public testing::TestWithParam<StdoutCase>
{
};

TEST_P(FullStdoutTest, IsStatusThreeWithAMessage)
{
    const fs::path folder = CTempFolder(std::string("full-stdout-") + GetParam().name);
    std::vector<std::string> args;
    std::istringstream words(GetParam().args);
    for (std::string word; words >> word;)
        args.push_back(word[0] == '@' ? folder.string() + word.substr(1) : word);
    const fixture::Bytes sample = fixture::SampleModel().Build();
    std::ofstream(folder / "sample.abc", std::ios::binary)
        .write(reinterpret_cast<const char*>(sample.data()),
               static_cast<std::streamsize>(sample.size()));
    const ProgramRun run = RunProgram(ABCIMPORT_PATH, args, "/dev/full");
    EXPECT_EQ(run.status, 3);
    const std::string& text = run.errors;
    EXPECT_EQ(text, "abcimport: cannot write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Reports, FullStdoutTest, testing::ValuesIn(kReports),
                         [](const testing::TestParamInfo<StdoutCase>& info)
                         { return std::string(info.param.name); });

} // namespace
