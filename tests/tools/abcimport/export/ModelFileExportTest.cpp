// The engine's own files written by abcimport: ABC saved again byte for byte, LTA written and read
// back, LTA compiled to ABC, the options that do not go with them, and batches of LTA.
#include "modellib/HostModel.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/LtaFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TwoNodeModel.h"
#include "tools/abcimport/load/LoadedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using tooltest::Output;
using tooltest::ReadFile;

ProgramRun RunTool(std::vector<std::string> args)
{
    args.insert(args.begin(), "--force");
    return RunProgram(ABCIMPORT_PATH, args);
}

std::string TextFile(const std::string& text, const std::string& name)
{
    return fixture::WriteTempFile(fixture::Bytes(text.begin(), text.end()), name);
}

// A file of pieces with a section the reader does not know between two it does, and slack after
// it.
fixture::Bytes PiecesWithUnknownSection()
{
    std::vector<fixture::Section> sections = fixture::pieces::OneTriangle().Sections();
    sections.insert(sections.begin() + 2, {"Mystery", {1, 2, 3, 4, 5}, 3});
    return fixture::Chain(sections);
}

struct ReSave
{
    const char* name;
    std::string path;
};

void PrintTo(const ReSave& c, std::ostream* out)
{
    *out << c.name;
}

class ReSaved : public testing::TestWithParam<ReSave>
{
};

TEST_P(ReSaved, IsTheFileByteForByte)
{
    const std::string output = Output(std::string("resaved-") + GetParam().name + ".abc");
    const ProgramRun run = RunTool({GetParam().path, "-o", output});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(ReadFile(output), ReadFile(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReSaved,
    testing::Values(ReSave{"version6",
                           fixture::WriteTempFile(plugintest::TwoNodeModel(2, 3).Build(),
                                                  "v6.abc")},
                    ReSave{"sample", VORNICK_SAMPLE_PATH},
                    ReSave{"sample12", VORNICK_SAMPLE12_PATH}, ReSave{"base", VORNICK_BASE_PATH},
                    ReSave{"version9",
                           []
                           {
                               fixture::pieces::Model model = fixture::pieces::OneTriangle();
                               model.version = 9;
                               return fixture::WriteTempFile(model.Build(), "v9.abc");
                           }()},
                    ReSave{"unknownSection",
                           fixture::WriteTempFile(PiecesWithUnknownSection(), "mystery.abc")}),
    [](const testing::TestParamInfo<ReSave>& info) { return std::string(info.param.name); });

// The host model with joints, as JSON: of the file through the converter's own import, or
// through the plug-in module.
std::string HostJson(const std::string& input, const std::string& name, bool plugIn = false)
{
    const std::string output = Output(name);
    std::vector<std::string> args = {input, "--joints", "-o", output};
    if (plugIn)
        args.insert(args.begin(), {"--plugin", VORNICK_PLUGIN_PATH});
    const ProgramRun run = RunTool(args);
    EXPECT_EQ(run.status, 0) << run.errors;
    return ReadFile(output);
}

// An LTA imports, in process and through the plug-in, exactly as the ABC compiled from it.
TEST(LtaOutput, AnLtaImportsAsTheAbcCompiledFromIt)
{
    const std::string written = Output("sample12 written.lta");
    ASSERT_EQ(RunTool({VORNICK_SAMPLE12_PATH, "-o", written}).status, 0);
    for (const std::string& lta : {written, TextFile(fixture::lta::EveryNodeKind(), "every.lta")})
    {
        SCOPED_TRACE(lta);
        const std::string compiled = Output("compiled.abc");
        ASSERT_EQ(RunTool({lta, "-o", compiled}).status, 0);
        const std::string expected = HostJson(compiled, "compiled.json");
        ASSERT_NE(expected, "");
        EXPECT_EQ(HostJson(lta, "lta.json"), expected);
        EXPECT_EQ(HostJson(lta, "lta-plugin.json", true), expected);
    }
}

// LTA prints six decimals: every number of the import comes back within half the last digit and
// the one float step that reading it back may add.
void ExpectNear(float got, float expected)
{
    const float step = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
    EXPECT_LE(std::fabs(got - expected), 5e-7 + step) << got << " for " << expected;
}

TEST(LtaOutput, AnLtaImportsAsTheAbcItWasWrittenFrom)
{
    const std::string lta = Output("sample12 near.lta");
    ASSERT_EQ(RunTool({VORNICK_SAMPLE12_PATH, "-o", lta}).status, 0);
    const JointRequest joints;
    const LoadedInput fromAbc = LoadInput(VORNICK_SAMPLE12_PATH, 0, &joints);
    const LoadedInput fromLta = LoadInput(lta, 0, &joints);
    ASSERT_TRUE(fromAbc.Imported() && fromLta.Imported());
    EXPECT_TRUE(fromLta.outcome.lta);
    const HostModel& a = msHost_View(fromAbc.host.get());
    const HostModel& b = msHost_View(fromLta.host.get());
    ASSERT_EQ(b.meshes.size(), a.meshes.size());
    for (std::size_t m = 0; m < a.meshes.size(); ++m)
    {
        const HostMesh& x = a.meshes[m];
        const HostMesh& y = b.meshes[m];
        EXPECT_EQ(y.name, x.name);
        ASSERT_EQ(y.vertices.size(), x.vertices.size());
        ASSERT_EQ(y.normals.size(), x.normals.size());
        for (std::size_t v = 0; v < x.vertices.size(); ++v)
        {
            for (int k = 0; k < 3; ++k)
                ExpectNear(y.vertices[v].position[k], x.vertices[v].position[k]);
            for (int k = 0; k < 2; ++k)
                ExpectNear(y.vertices[v].texCoords[k], x.vertices[v].texCoords[k]);
            EXPECT_EQ(y.vertices[v].boneIndex, x.vertices[v].boneIndex);
        }
        for (std::size_t n = 0; n < x.normals.size(); ++n)
        {
            for (int k = 0; k < 3; ++k)
                ExpectNear(y.normals[n][k], x.normals[n][k]);
        }
        ASSERT_EQ(y.triangles.size(), x.triangles.size());
        for (std::size_t t = 0; t < x.triangles.size(); ++t)
            EXPECT_EQ(y.triangles[t].vertexIndices, x.triangles[t].vertexIndices);
    }
    ASSERT_EQ(b.bones.size(), a.bones.size());
    for (std::size_t j = 0; j < a.bones.size(); ++j)
    {
        for (int k = 0; k < 3; ++k)
        {
            ExpectNear(b.bones[j].position[k], a.bones[j].position[k]);
            ExpectNear(b.bones[j].rotation[k], a.bones[j].rotation[k]);
        }
    }
}

struct Refusal
{
    const char* name;
    std::vector<std::string> args; // after the input; "{in}" and "{out}" are filled in
    int status;
    std::string words; // a part of what standard error says
    std::string input = VORNICK_SAMPLE12_PATH;
};

void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class Refused : public testing::TestWithParam<Refusal>
{
};

// The inputs the cases name, made in the test's own process: "{damaged}", LTA text whose one
// triangle names a vertex past the mesh's three, and "{link}", a link to the version-12 sample.
std::string InputOf(const std::string& name)
{
    const std::string own = std::to_string(getpid());
    if (name == "{damaged}")
    {
        std::string text = fixture::lta::SmallModel();
        text.replace(text.find("(tri-fs (0 1 2))"), 16, "(tri-fs (0 1 9))");
        return TextFile(text, "damaged " + own + ".lta");
    }
    if (name == "{link}")
    {
        const std::string link = Output("sample12 link " + own + ".abc");
        std::error_code ignored;
        fs::remove(link, ignored);
        fs::create_symlink(VORNICK_SAMPLE12_PATH, link);
        return link;
    }
    return name;
}

// Each is refused before anything is written: the output is not there afterwards.
TEST_P(Refused, WithItsStatusAndWritesNothing)
{
    const Refusal& c = GetParam();
    const std::string output =
        Output(std::string("refused-") + c.name + std::to_string(getpid()) + ".lta");
    const std::string input = InputOf(c.input);
    std::vector<std::string> args = {input};
    for (const std::string& arg : c.args)
        args.push_back(arg == "{out}" ? output : arg == "{in}" ? c.input : InputOf(arg));
    const ProgramRun run = RunProgram(ABCIMPORT_PATH, args);
    EXPECT_EQ(run.status, c.status);
    std::string words = c.words;
    if (const auto at = words.find("{damaged}"); at != std::string::npos)
        words.replace(at, 9, input);
    EXPECT_NE(run.errors.find(words), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(output));
}

std::vector<Refusal> RefusalCases()
{
    const std::string ending = " does not go with .lta: the file is written as read";
    return {
        {"animated", {"-o", "{out}", "--animated"}, 2, "--animated" + ending},
        {"animation", {"-o", "{out}", "--animation", "Idle"}, 2, "--animation" + ending},
        {"joints", {"-o", "{out}", "--joints"}, 2, "--joints" + ending},
        {"texture", {"-o", "{out}", "--texture", "a.png"}, 2, "--texture" + ending},
        {"lod", {"-o", "{out}", "--lod", "1"}, 2, "--lod" + ending},
        {"normals", {"-o", "{out}", "--recompute-normals"}, 2, "--recompute-normals" + ending},
        {"preview", {"-o", "{out}", "--preview", "p.png"}, 2, "--preview" + ending},
        {"plugin", {"-o", "{out}", "--plugin", VORNICK_PLUGIN_PATH}, 2, "--plugin" + ending},
        {"abcPreview",
         {"-o", "{out}", "-f", "lta", "--preview", "p.png"},
         2,
         "--preview does not go with .lta"},
        {"version6",
         {"-o", "{out}"},
         1,
         "a version-6 model cannot be written as LTA",
         VORNICK_SAMPLE_PATH},
        {"damaged",
         {"-o", "{out}"},
         1,
         "Damaged file: {damaged}: line 6: (tri-fs ...) names vertex 9 of a mesh of 3",
         "{damaged}"},
        {"theInput", {"-o", "{in}"}, 2, "is the input"},
        {"theInputThroughALink", {"-o", "{link}", "--force"}, 2, "is the input"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, testing::ValuesIn(RefusalCases()),
                         [](const testing::TestParamInfo<Refusal>& info)
                         { return std::string(info.param.name); });

// LTA is found in folders like ABC; the version-6 file alone is refused, the others written.
TEST(LtaOutput, ABatchWritesLtaAndReadsIt)
{
    const fs::path folder = fs::path(Output("lta batch " + std::to_string(getpid())));
    const fs::path out = folder.string() + " out";
    fs::remove_all(folder);
    fs::remove_all(out);
    fs::create_directories(folder / "sub");
    fs::copy_file(VORNICK_SAMPLE12_PATH, folder / "sample12.abc");
    fs::copy_file(VORNICK_SAMPLE_PATH, folder / "old.abc");
    const std::string text = fixture::lta::SmallModel();
    {
        std::ofstream(folder / "sub" / "small.LTA", std::ios::binary) << text;
    }
    const ProgramRun run = RunTool({folder.string(), "-d", out.string(), "-f", "lta", "-j", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("imported 2 of 3 files"), std::string::npos) << run.out;
    EXPECT_NE(run.errors.find("old.abc: a version-6 model cannot be written as LTA"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(out / "old.lta"));
    ASSERT_TRUE(fs::exists(out / "sample12.lta"));
    // The text found in the folder, laid out anew, is the same model.
    EXPECT_EQ(HostJson((out / "sub" / "small.lta").string(), "batch small.json"),
              HostJson((folder / "sub" / "small.LTA").string(), "batch small in.json"));
    const ProgramRun back =
        RunTool({(out / "sample12.lta").string(), "-o", Output("batch back.lta")});
    EXPECT_EQ(back.status, 0) << back.errors;
    EXPECT_EQ(ReadFile(Output("batch back.lta")), ReadFile(out / "sample12.lta"));
}

} // namespace
