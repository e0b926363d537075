// abcimport --animated run as a program: single files and batches, one named animation, the
// warnings beside the input, and the formats and arguments it turns away.
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{

using animated_fixture::TurnedHierarchy;

// Reads the written file back through Assimp, so a test sees what another program would find in
// it. The set drops order and duplicates. A file that does not load is recorded as a failure here
// and yields an empty set, so the caller's comparison fails as well.
std::set<std::string> AnimationNames(const std::string& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    EXPECT_NE(scene, nullptr) << path << ": " << importer.GetErrorString();
    std::set<std::string> names;
    // EXPECT_NE does not leave the function, so the loop tests the scene itself before it touches
    // the animations.
    for (unsigned a = 0; scene && a < scene->mNumAnimations; ++a)
        names.insert(scene->mAnimations[a]->mName.C_Str());
    return names;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A mended file still counts as a success: status 0, a warning that starts with the input's path
// on the error stream, and both animations in the output.
TEST(AnimatedTool, WritesEveryAnimationAndReportsWhatItMended)
{
    fixture::Model model = TurnedHierarchy();
    // The times 0, 40, 100 become 0, 40, 0, so the last keyframe would play before the second.
    model.animations[0].keyFrames[2].value = 0;
    const std::string input = animated_fixture::WriteModel(model, "tool-mended.abc");
    const std::string output = CTempFolder("animated-tool-mended") + "/mended.glb";
    const AbcImportRun run = RunAbcImport({input, "-o", output, "--animated"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, input + ": warning: the keyframe times of the animation "
                                             "\"swing\" do not increase"))
        << run.errors;
    EXPECT_EQ(AnimationNames(output), (std::set<std::string>{"swing", "still"}));
}

// Naming an animation is enough to ask for the animated export; --animated is not given here.
TEST(AnimatedTool, OneAnimationByName)
{
    const std::string input = animated_fixture::WriteModel(TurnedHierarchy(), "tool-one.abc");
    const std::string output = CTempFolder("animated-tool-one") + "/one.gltf";
    const AbcImportRun run = RunAbcImport({input, "-o", output, "--animation", "still"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(AnimationNames(output), (std::set<std::string>{"still"}));
}

// Repeats the option in both its spellings, the name as the next argument and the name after an
// equals sign. Both names have to add up rather than the last one winning.
TEST(AnimatedTool, EveryAnimationNamed)
{
    const std::string input = animated_fixture::WriteModel(TurnedHierarchy(), "tool-two.abc");
    const std::string output = CTempFolder("animated-tool-two") + "/two.glb";
    const AbcImportRun run =
        RunAbcImport({input, "-o", output, "--animation", "still", "--animation=swing"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(AnimationNames(output), (std::set<std::string>{"still", "swing"}));
}

// Two inputs go to one folder. No -f is given, and the expected outputs carry the input's name
// with .glb.
TEST(AnimatedTool, EveryFileOfABatch)
{
    const std::string folder = CTempFolder("animated-tool-batch");
    const std::string a = animated_fixture::WriteModel(TurnedHierarchy(), "tool-a.abc");
    const std::string b = animated_fixture::WriteModel(TurnedHierarchy(), "tool-b.abc");
    const AbcImportRun run = RunAbcImport({a, b, "-d", folder, "--animated", "-q"});
    EXPECT_EQ(run.status, 0) << run.errors;
    for (const char* name : {"tool-a.glb", "tool-b.glb"})
        EXPECT_EQ(AnimationNames(folder + "/" + name), (std::set<std::string>{"swing", "still"}))
            << name;
}

// One command line that has to fail, with its exit status and a part of the error text.
struct TurnedAway
{
    const char* name;
    std::vector<std::string> args; // after the input; OUT stands for the output folder
    int status;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the struct's raw bytes.
void PrintTo(const TurnedAway& c, std::ostream* out)
{
    *out << c.name;
}

class Refused : public testing::TestWithParam<TurnedAway>
{
};

TEST_P(Refused, WritesNothingAndSaysWhy)
{
    const std::string input = animated_fixture::WriteModel(TurnedHierarchy(), "tool-refused.abc");
    const std::string folder = CTempFolder(std::string("animated-tool-") + GetParam().name);
    std::vector<std::string> args = {input};
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "OUT" ? folder + "/out" : arg);
    const AbcImportRun run = RunAbcImport(args);
    EXPECT_EQ(run.status, GetParam().status) << run.errors;
    // Only a part of the error text is compared, so a case lists just the words that tell its
    // reason.
    EXPECT_TRUE(Contains(run.errors, GetParam().message)) << run.errors;
    // What the model lacks is the input's fault, and the line names the input.
    if (GetParam().status == 1)
    {
        // Here the message has to follow the input's path directly, so a case with status 1 must
        // give the text from its very start.
        EXPECT_TRUE(Contains(run.errors, "abcimport: " + input + ": " + GetParam().message))
            << run.errors;
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

// Status 2 goes with options that do not fit together or do not fit the format, status 1 with a
// model that lacks what was asked for. The last argument turns each case's name into the test's
// name, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    testing::Values(
        TurnedAway{
            "obj", {"-o", "OUT.obj", "--animated"}, 2, "--animated is not supported for .obj"},
        TurnedAway{"json", {"-d", "OUT", "-f", "json", "--animated"}, 2, "not supported for .json"},
        TurnedAway{"animation_obj",
                   {"-o", "OUT.obj", "--animation", "swing"},
                   2,
                   "--animation is not supported for .obj"},
        TurnedAway{"preview", {"--preview", "OUT.png", "--animated"}, 2, "writes a model file"},
        TurnedAway{"unknown",
                   {"-o", "OUT.glb", "--animation", "run"},
                   1,
                   "the file has no animation named \"run\" (it has: swing, still)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no input file. The help is expected on the output stream, while the refusals above are
// read from the error stream.
TEST(AnimatedTool, HelpNamesTheOptionsAndTheTimeAssumption)
{
    const AbcImportRun run = RunAbcImport({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* part : {"--animated", "--animation NAME", "time in milliseconds"})
        EXPECT_TRUE(Contains(run.out, part)) << part;
}

} // namespace
