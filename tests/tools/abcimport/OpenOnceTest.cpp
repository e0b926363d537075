// Each run of abcimport opens its input once, whatever it writes: counted by a library preloaded
// into the program that sees every open and fopen of the input's path.
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// program under test starts.
void Put(const fs::path& path, const fixture::Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The name ends up in the test's name, its folder and its input file, so it has to be unique and
// hold only characters that GoogleTest accepts in a test name.
struct OpenCase
{
    const char* name;
    // With the input's path and a folder for the outputs.
    std::vector<std::string> (*args)(const std::string& input, const std::string& folder);
    int status;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const OpenCase& c, std::ostream* out)
{
    *out << c.name;
}

// How often a run with `args` opened the input, by the preloaded counter.
std::size_t CountOpens(const fs::path& input, const std::vector<std::string>& args, int& status)
{
    const fs::path log = input.parent_path() / "opens.log";
    // The counter appends, so a log left by an earlier call in the same folder would be added to
    // this count.
    fs::remove(log);
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The counter comes before the sanitizer's run time in a sanitized build.
    const std::string asanOptions =
        std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    // The loader reads LD_PRELOAD when a program starts, so this reaches the child and not the
    // running test. The bare OPEN_COUNTER_PATH is a macro with the library's path; the quoted one
    // below is the variable the library reads.
    setenv("LD_PRELOAD", OPEN_COUNTER_PATH, 1);
    // The library compares the end of each opened path, so the bare file name matches however
    // abcimport spells the folder. No output may end in this name, or it would be counted too.
    setenv("OPEN_COUNTER_PATH", input.filename().c_str(), 1);
    setenv("OPEN_COUNTER_LOG", log.c_str(), 1);
    const AbcImportRun run = RunAbcImport(args);
    // Without this, programs started later by this process would load the counter as well. The
    // other variables do nothing without it.
    unsetenv("LD_PRELOAD");
    status = run.status;
    std::error_code error;
    const auto size = fs::file_size(log, error);
    // One byte stands for one open, so the size is the count. With no open the log is never
    // created, file_size fails and the answer is 0.
    return error ? 0 : static_cast<std::size_t>(size);
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in OpenCase.
const OpenCase kCases[] = {
    {"Static",
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{in, "-o", out + "/model.json", "--force"};
     },
     0},
    {"StaticWithPreview",
     [](const std::string& in, const std::string& out)
     {
         return std::vector<std::string>{
             in, "-o", out + "/model.glb", "--preview", out + "/model.png", "--force"};
     },
     0},
    {"Info",
     [](const std::string& in, const std::string&) {
         return std::vector<std::string>{"--info", in};
     },
     0},
    {"InfoJson",
     [](const std::string& in, const std::string&) {
         return std::vector<std::string>{"--info", "--json", in};
     },
     0},
    {"Animated",
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{in, "-o", out + "/animated.glb", "--animated", "--force"};
     },
     0},
    {"Batch",
     [](const std::string& in, const std::string& out)
     { return std::vector<std::string>{in, "-d", out + "/batch", "-j", "2", "--force"}; },
     0},
};

class OpenOnceTest : public testing::TestWithParam<OpenCase>
{
};

TEST_P(OpenOnceTest, TheInputIsOpenedOnce)
{
    const OpenCase& c = GetParam();
    const fs::path folder = CTempFolder(std::string("open-once-") + c.name);
    const fs::path input = folder / (std::string("counted-") + c.name + ".abc");
    Put(input, fixture::SampleModel().Build());
    int status = -1;
    EXPECT_EQ(CountOpens(input, c.args(input.string(), folder.string()), status), 1u);
    EXPECT_EQ(status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Modes, OpenOnceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OpenCase>& info)
                         { return std::string(info.param.name); });

// The counter itself sees the opens: the module's import and the refused file's read show.
TEST(OpenOnce, TheCounterSeesEveryOpen)
{
    const fs::path folder = CTempFolder("open-once-counter");
    const fs::path input = folder / "counted-by-module.abc";
    Put(input, fixture::SampleModel().Build());
    int status = -1;
    const std::vector<std::string> throughModule = {
        "--plugin", PLUGIN_PATH, input.string(), "-o", (folder / "module.json").string(),
        "--force"};
    // This asks only that the counter is not blind on the module's path, so more than one open is
    // fine here.
    EXPECT_GE(CountOpens(input, throughModule, status), 1u);
    EXPECT_EQ(status, 0);

    const fs::path damaged = folder / "counted-damaged.abc";
    Put(damaged, {1, 2, 3});
    const std::vector<std::string> refused = {damaged.string(), "-o",
                                              (folder / "damaged.json").string(), "--force"};
    // Three bytes are no model, yet the file has to be opened to find that out: one open and
    // status 1.
    EXPECT_EQ(CountOpens(damaged, refused, status), 1u);
    EXPECT_EQ(status, 1);
}

} // namespace
