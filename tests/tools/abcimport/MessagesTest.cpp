// abcimport's own words as a user meets them: usage errors with the pointer to --help, the
// refusals of files that cannot be read as what they are named, the success line that names every
// file written, and -o's folder and format.
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/DtxFixture.h"
#include "tests/fixtures/PngFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TwoNodeModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const fixture::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for each test, holding a model, an empty file, a model named as a texture,
// a texture and a picture; all of it removed after the test.
class MessagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::path(testing::TempDir()) / (std::string("messages-") + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const fixture::Bytes model = plugintest::TwoNodeModel(1, 3).Build();
        WriteBytes(m_folder / "m.abc", model);
        WriteBytes(m_folder / "model.dtx", model);
        WriteBytes(m_folder / "empty.abc", {});
        WriteBytes(m_folder / "t.dtx", fixture::MakeDtx(fixture::kDtx32Bit, 8, 4));
        WriteBytes(m_folder / "p.png", fixture::MakeRgbaPng(1, 1, {1, 2, 3, 255}));
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Runs abcimport in the test's folder, so that every name in its words is short.
    ProgramRun Run(const std::vector<std::string>& args)
    {
        const fs::path before = fs::current_path();
        fs::current_path(m_folder);
        ProgramRun run = RunAbcImport(args);
        fs::current_path(before);
        return run;
    }

    fs::path m_folder;
};

struct MessageCase
{
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string errors; // the whole of standard error
    std::string out;    // the whole of standard output
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kHelp = "abcimport --help tells more.\n";

const MessageCase kMessages[] = {
    {"UsageErrorPointsToTheHelp",
     {"m.abc"},
     2,
     "abcimport: no output given (-o OUTPUT, -d OUTDIR or --preview PICTURE.png)\n" + kHelp,
     ""},
    {"MistypedLongOptionNamesTheNearest",
     {"--halp"},
     2,
     "abcimport: unknown option --halp (did you mean --help?)\n" + kHelp,
     ""},
    {"MistypedOptionWithAValue",
     {"m.abc", "--outptu=x.glb"},
     2,
     "abcimport: unknown option --outptu (did you mean --output?)\n" + kHelp,
     ""},
    {"UnknownOptionFarFromAny",
     {"--fast", "m.abc"},
     2,
     "abcimport: unknown option --fast\n" + kHelp,
     ""},
    {"FormatOfOutputDisagreesWithFormat",
     {"m.abc", "-f", "glb", "-o", "x.obj"},
     2,
     "abcimport: -o x.obj names the format obj, but -f gives glb; give one format (or leave out "
     "-f)\n" +
         kHelp,
     ""},
    {"ModelGivenAsTexture",
     {"m.abc", "-o", "x.glb", "--texture", "m.abc"},
     2,
     "abcimport: --texture m.abc: a model is no DTX texture; --texture takes a .dtx or .png "
     "picture\n" +
         kHelp,
     ""},
    {"FileThatCannotBeOpenedSaysWhy",
     {"none.abc", "-o", "x.json"},
     1,
     "abcimport: none.abc: Error Opening: none.abc: No such file or directory\n",
     ""},
    {"EmptyFile",
     {"empty.abc", "-o", "x.json"},
     1,
     "abcimport: empty.abc: Damaged file: empty.abc: the file is empty\n",
     ""},
    {"ModelNamedAsTexture",
     {"model.dtx", "-o", "x.png"},
     1,
     "abcimport: model.dtx: Not a DTX texture: model.dtx: it is an ABC model\n",
     ""},
    {"ModelNamedAsTextureGivenToAModel",
     {"m.abc", "-o", "x.glb", "--texture", "model.dtx"},
     1,
     "abcimport: model.dtx: Not a DTX texture: model.dtx: it is an ABC model\n",
     ""},
    {"SuccessNamesTheModel",
     {"m.abc", "-o", "x.glb"},
     0,
     "",
     "abcimport: m.abc: imported 2 meshes, 1 triangles; wrote x.glb\n"},
    {"SuccessOfAReSaveNamesTheFile",
     {"m.abc", "-o", "x.abc"},
     0,
     "",
     "abcimport: m.abc: imported 2 meshes, 1 triangles; wrote x.abc\n"},
    {"SuccessNamesTheBufferAndThePreview",
     {"m.abc", "-o", "x.gltf", "--preview", "look.png", "--size", "32x32"},
     0,
     "",
     "abcimport: m.abc: imported 2 meshes, 1 triangles; wrote x.gltf, x.bin and look.png\n"},
    {"SuccessNamesTheMaterialsAndThePicturesBeside",
     {"m.abc", "-o", "x.obj", "--texture", "t.dtx"},
     0,
     "",
     "abcimport: m.abc: imported 2 meshes, 1 triangles; wrote x.obj, x.mtl and x_texture0.png\n"},
    {"SuccessOfATexture",
     {"t.dtx", "-o", "x.png"},
     0,
     "",
     "abcimport: t.dtx: converted the 8x4 32-bit texture; wrote x.png\n"},
};

class MessageTable : public MessagesTest, public testing::WithParamInterface<MessageCase>
{
};

TEST_P(MessageTable, SaysWhatHappened)
{
    const MessageCase& c = GetParam();
    const ProgramRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageTable, testing::ValuesIn(kMessages),
                         [](const testing::TestParamInfo<MessageCase>& info)
                         { return std::string(info.param.name); });

// Every file the success line names is there, and the preview too.
TEST_F(MessagesTest, TheFilesNamedAreWritten)
{
    const ProgramRun run = Run(
        {"m.abc", "-o", "x.obj", "--texture", "p.png", "--preview", "v.png", "--size", "32x32"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, "abcimport: m.abc: imported 2 meshes, 1 triangles; wrote x.obj, x.mtl, "
                       "x_texture0.png and v.png\n");
    for (const char* name : {"x.obj", "x.mtl", "x_texture0.png", "v.png"})
        EXPECT_TRUE(fs::is_regular_file(m_folder / name)) << name;
}

// -o into a folder that does not exist makes it, as -d does; a refused input makes none.
TEST_F(MessagesTest, OutputIntoANewFolderMakesIt)
{
    const ProgramRun refused = Run({"empty.abc", "-o", "unmade/x.glb"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(fs::exists(m_folder / "unmade"));

    const ProgramRun run = Run({"m.abc", "-o", "new/deeper/x.gltf"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, "abcimport: m.abc: imported 2 meshes, 1 triangles; wrote "
                       "new/deeper/x.gltf and new/deeper/x.bin\n");
    EXPECT_TRUE(fs::is_regular_file(m_folder / "new/deeper/x.gltf"));
    EXPECT_TRUE(fs::is_regular_file(m_folder / "new/deeper/x.bin"));

    const ProgramRun texture = Run({"t.dtx", "-o", "pictures/t.png"});
    ASSERT_EQ(texture.status, 0) << texture.errors;
    EXPECT_TRUE(fs::is_regular_file(m_folder / "pictures/t.png"));
}

// -f names the format of -o when the extension names none, and agrees when it names the same.
TEST_F(MessagesTest, FormatAndOutputThatAgree)
{
    EXPECT_EQ(Run({"m.abc", "-f", "obj", "-o", "x.OBJ"}).status, 0);
    const ProgramRun run = Run({"m.abc", "-f", "json", "-o", "host.model"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream in(m_folder / "host.model");
    EXPECT_EQ(in.get(), '{');
}

// A batch's progress says a texture was converted and a model imported.
TEST_F(MessagesTest, BatchProgressTellsTexturesFromModels)
{
    fs::create_directories(m_folder / "in");
    fs::rename(m_folder / "m.abc", m_folder / "in/m.abc");
    fs::rename(m_folder / "t.dtx", m_folder / "in/t.dtx");
    const ProgramRun run = Run({"in", "-d", "out", "-j", "1"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("in/t.dtx: converted\n"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("in/m.abc: imported\n"), std::string::npos) << run.errors;
    EXPECT_EQ(run.out, "abcimport: imported 1 of 1 files and converted 1 of 1 textures into out; "
                       "0 refused\n");
}

} // namespace
