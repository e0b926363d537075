// abcimport --joints run as a program: the host model's JSON with and without joints, the
// timeline's animations by name, the .ms3d it writes, and the combinations it turns away.
#include "tests/support/HostFixtures.h"
#include "tests/support/Ms3dFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{

// Runs the converter as a separate program and judges it from outside, by its exit status, its
// error text and the files it leaves. Two tests write a fixture model to a temporary file, convert
// it and read the result back, one as JSON text and one as a parsed .ms3d; the last gives
// arguments that must be refused. ReadBytes turns the text of a written file into the bytes that
// ms3d::Read takes.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    const std::string text = tooltest::ReadFile(path);
    return {text.begin(), text.end()};
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(JointsTool, JsonGainsBonesOnlyWithJoints)
{
    const std::string input =
        animated_fixture::WriteModel(animated_fixture::TurnedHierarchy(), "joints-tool.abc");
    const std::string folder = CTempFolder("joints-tool-json");
    ASSERT_EQ(RunAbcImport({input, "-o", folder + "/plain.json"}).status, 0);
    const AbcImportRun run = RunAbcImport({input, "-o", folder + "/joints.json", "--joints"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string plain = tooltest::ReadFile(folder + "/plain.json");
    const std::string joints = tooltest::ReadFile(folder + "/joints.json");
    EXPECT_FALSE(Contains(plain, "\"bones\""));
    EXPECT_FALSE(Contains(plain, "boneWeights"));
    // The root is the first bone listed, and its empty parent is what marks it as the root.
    EXPECT_TRUE(Contains(joints, "\"bones\":[{\"name\":\"root\",\"parent\":\"\""));
    EXPECT_TRUE(Contains(joints, "\"comment\":\"Animations at 30 frames a second:"));
    EXPECT_TRUE(Contains(joints, "\"boneWeights\":[100,0,0]"));
}

TEST(JointsTool, AnimationNamesChooseTheTimelineOfTheMs3d)
{
    const std::string input =
        animated_fixture::WriteModel(animated_fixture::TurnedHierarchy(), "joints-order.abc");
    const std::string output = CTempFolder("joints-tool-ms3d") + "/order.ms3d";
    const AbcImportRun run = RunAbcImport(
        {input, "-o", output, "--joints", "--animation", "still", "--animation", "swing"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const ms3d::File file = ms3d::Read(ReadBytes(output));
    // The ranges follow the order of the --animation options. "still" has one key and fills frame
    // 1; "swing" lasts 0.1 s, which is 3 frames at 30 a second, so it runs from 2 to 5.
    EXPECT_EQ(file.comment, "Animations at 30 frames a second:\r\n1-1 still\r\n2-5 swing\r\n");
    EXPECT_EQ(file.totalFrames, 5);
    ASSERT_FALSE(file.joints.empty());
    // Keys are not filled in for each frame: one of "still" and three of "swing" make four on a
    // timeline of five frames.
    EXPECT_EQ(file.joints[0].rotationKeys.size(), 4u);

    const AbcImportRun missing =
        RunAbcImport({input, "-o", output + ".json", "--joints", "--animation", "jump"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Contains(missing.errors, "the file has no animation named \"jump\""))
        << missing.errors;
}

TEST(JointsTool, PlugInWithJointsTakesNoAnimationNames)
{
    // The test creates neither of these input files, and the message it expects speaks of the
    // options alone.
    const AbcImportRun run = RunAbcImport({"--plugin", "Vornick.so", "model.abc", "-o",
                                           "model.json", "--joints", "--animation", "swing"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.errors, "--animation does not go with --plugin")) << run.errors;
}
