// abcimport on a model whose ChildModels section names another file: the child's animations in
// the skinned glTF after the model's own, on the model's nodes; --animation among all of them;
// --no-child-models; --info; the warning of a child left out; and batches.
#include "tests/fixtures/PiecesChildModel.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/Ms3dFile.h"
#include "tests/support/RunProgram.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace fixture::pieces;

namespace
{

// Creates the missing folders first, because the batch test writes into nested ones that do not
// exist yet. Binary mode keeps the bytes as built, and an older file of the same name is replaced.
void Write(const fs::path& path, const fixture::Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The version-12 sample as parent.abc and, unless told otherwise, its child beside it.
std::string WritePair(const fs::path& folder, bool withChild = true)
{
    // The parent's child section names "/base.abc", so the child has to be written under exactly
    // that file name, in the same folder. The path returned is the parent's, the one input the
    // tests pass on.
    Write(folder / "parent.abc", PiecesSampleModel().Build());
    if (withChild)
        Write(folder / "base.abc", PiecesChildModel().Build());
    return (folder / "parent.abc").string();
}

// Keeps the file's order and any duplicates, since these tests also check that the child's
// animations come after the model's own. A null scene gives an empty list.
std::vector<std::string> AnimationNames(const aiScene* scene)
{
    std::vector<std::string> names;
    for (unsigned a = 0; scene && a < scene->mNumAnimations; ++a)
        names.push_back(scene->mAnimations[a]->mName.C_Str());
    return names;
}

// For tests that need nothing but the names. They are copied into strings before the importer goes
// out of scope and takes the scene with it.
std::vector<std::string> AnimationNames(const std::string& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    EXPECT_NE(scene, nullptr) << path << ": " << importer.GetErrorString();
    return AnimationNames(scene);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The tolerance grows with the expected value b and does not shrink below 0.0001: for 200 it is
// 0.02, for 0.3 still 0.0001. Pass the expected value second.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

// The parent's names in the order of the child's tracks: the position of a name here is the index
// of its track in the child. Reordering the list would compare nodes with the wrong keys.
const std::vector<std::string> kNodeNames = {"root", "torso_node", "head_node", "Left_arm_node",
                                             "Right_arm_node"};

} // namespace

// Each key of the child's animations, as the glTF plays it on the parent's node of the same place:
// converted to the right-handed space, the root moved by the binding's translation first.
TEST(ChildModelTool, ChildAnimationsPlayTheChildsKeysOnTheModelsNodes)
{
    const std::string folder = CTempFolder("pair");
    const std::string input = WritePair(folder);
    const std::string output = folder + "/parent.gltf";
    const AbcImportRun run = RunAbcImport({input, "-o", output, "--animated"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // An empty error stream shows that the child was found and taken without a warning.
    EXPECT_EQ(run.errors, "");

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(output, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    // Fixes the order, the model's own two first and then the child's, and makes the indices 2 and
    // 3 below valid.
    ASSERT_EQ(AnimationNames(scene), (std::vector<std::string>{"Idle", "Wave", "base", "Dance"}));
    const Model child = PiecesChildModel();
    const fixture::V3 moved[] = {{0, 10, -5}, {0, 0, 0}}; // the sample lists only "base"
    for (unsigned a = 0; a < 2; ++a)
    {
        // Entries 0 and 1 are the model's own, so the child's animation a is found at 2 + a.
        const aiAnimation* clip = scene->mAnimations[2 + a];
        const Animation& theirs = child.animations[a];
        ASSERT_EQ(clip->mNumChannels, kNodeNames.size());
        for (unsigned c = 0; c < clip->mNumChannels; ++c)
        {
            const aiNodeAnim* channel = clip->mChannels[c];
            // Channels may come in any order, so each is matched by its node's name. A name that
            // is not in the list gives 5, the list's size, which the next check turns down.
            const auto node = static_cast<std::size_t>(
                std::find(kNodeNames.begin(), kNodeNames.end(), channel->mNodeName.C_Str()) -
                kNodeNames.begin());
            ASSERT_LT(node, kNodeNames.size()) << channel->mNodeName.C_Str();
            ASSERT_EQ(channel->mNumPositionKeys, theirs.keys.size());
            ASSERT_EQ(channel->mNumRotationKeys, theirs.keys.size());
            for (std::size_t k = 0; k < theirs.keys.size(); ++k)
            {
                SCOPED_TRACE(theirs.name + " " + kNodeNames[node] + " key " + std::to_string(k));
                const fixture::Transform& t = theirs.tracks[node][k];
                // Only the root is moved, and only in "base": its keys have 10 added to y and 5
                // taken from z. The other nodes are placed relative to their parents and follow
                // along.
                const fixture::V3 by = node == 0 ? moved[a] : fixture::V3{};
                const aiVector3D p = channel->mPositionKeys[k].mValue;
                // Changing the handedness negates x, after the translation has been added; y and z
                // keep their signs.
                EXPECT_TRUE(Near(p.x, -(t.position.x + by.x)));
                EXPECT_TRUE(Near(p.y, t.position.y + by.y));
                EXPECT_TRUE(Near(p.z, t.position.z + by.z));
                // The rotation mirrored as (x, -y, -z, w), of either sign.
                const aiQuaternion q = channel->mRotationKeys[k].mValue;
                // The dot product of the channel's rotation with the child's mirrored one. For
                // unit quaternions it is 1 or -1 when both mean the same turn, as q and -q do,
                // hence the absolute value below.
                const double dot = q.x * t.rotation.x - q.y * t.rotation.y - q.z * t.rotation.z +
                                   q.w * t.rotation.w;
                EXPECT_TRUE(Near(std::fabs(dot), 1)) << dot;
                // Assimp gives times in ticks; dividing by the ticks per second and multiplying by
                // 1000 gives milliseconds to compare with the key.
                EXPECT_NEAR(channel->mPositionKeys[k].mTime * 1000 / clip->mTicksPerSecond,
                            theirs.keys[k].timeMs, 1e-3);
            }
        }
    }

    const std::string chosen = folder + "/dance.glb";
    // One name is the child's and one the model's own. The output lists them in the order of the
    // options, Dance before Idle, although Idle comes first among all the animations.
    const AbcImportRun one =
        RunAbcImport({input, "-o", chosen, "--animation", "Dance", "--animation", "Idle"});
    ASSERT_EQ(one.status, 0) << one.errors;
    EXPECT_EQ(AnimationNames(chosen), (std::vector<std::string>{"Dance", "Idle"}));
}

// The option keeps the child out even though it lies beside the input, and does so without a
// warning.
TEST(ChildModelTool, NoChildModelsKeepsToTheFilesOwn)
{
    const std::string folder = CTempFolder("own");
    const std::string input = WritePair(folder);
    const std::string output = folder + "/parent.glb";
    const AbcImportRun run = RunAbcImport({input, "-o", output, "--animated", "--no-child-models"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(AnimationNames(output), (std::vector<std::string>{"Idle", "Wave"}));
    // With the child ignored, its animation is as unknown as any other name, so the run fails with
    // status 1.
    const AbcImportRun refused = RunAbcImport(
        {input, "-o", folder + "/dance.glb", "--animation", "Dance", "--no-child-models"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.errors, "the file has no animation named \"Dance\""))
        << refused.errors;

    // The section's entry is still listed but marked as not looked for, and the count that follows
    // covers the model's own two only.
    const AbcImportRun info = RunAbcImport({"--info", "--no-child-models", input});
    EXPECT_TRUE(Contains(info.out, "  \"/base.abc\", id 3: not looked for\nAnimations (2):"))
        << info.out;
}

TEST(ChildModelTool, InfoTellsWhatBecameOfEachChild)
{
    const std::string folder = CTempFolder("info");
    const std::string input = WritePair(folder);
    const AbcImportRun text = RunAbcImport({"--info", input});
    ASSERT_EQ(text.status, 0) << text.errors;
    // The first part runs across several lines, so it also checks their order and indentation.
    // Child models are counted from 0, with the model itself at 0, which makes "/base.abc" child
    // model 1.
    for (const std::string& part :
         {"Child models (2):\n  the model itself, id 7\n  \"/base.abc\", id 3: found as " + folder +
              "/base.abc, 2 animations taken\n",
          std::string("  \"Dance\": 3 keys, 800 ms, interpolation 250 ms, dims 20 50 20, from "
                      "child model 1\n")})
        EXPECT_TRUE(Contains(text.out, part)) << part << "\nin\n" << text.out;

    const AbcImportRun json = RunAbcImport({"--info", "--json", input});
    ASSERT_EQ(json.status, 0) << json.errors;
    // The indentation is part of the expected text, so a change to the JSON's layout fails here
    // too. The child's animations start at 2, counted from 0, after the model's own two.
    for (const std::string& part :
         {std::string("\"fileName\": \"/base.abc\",\n        \"id\": 3,\n        \"lookedFor\": "
                      "\"base.abc\",\n        \"fate\": \"taken\",\n        \"path\": \"") +
              folder +
              "/base.abc\",\n        \"firstAnimation\": 2,\n        "
              "\"animationsTaken\": 2,",
          std::string("\"name\": \"Dance\",\n        \"keys\": 3,")})
        EXPECT_TRUE(Contains(json.out, part)) << part << "\nin\n" << json.out;
}

TEST(ChildModelTool, AChildLeftOutIsAWarningAndTheConversionGoesOn)
{
    const std::string folder = CTempFolder("missing");
    // Writes the parent alone, so the file its section names does not exist.
    const std::string input = WritePair(folder, false);
    const std::string output = folder + "/parent.glb";
    const AbcImportRun run = RunAbcImport({input, "-o", output, "--animated"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Compares the whole error stream, which allows this one line and nothing else. It names the
    // input, the child as the section spells it, and the file and folder searched.
    EXPECT_EQ(run.errors, "abcimport: " + input +
                              ": warning: child model \"/base.abc\" left out: "
                              "no file \"base.abc\" in " +
                              folder + "\n");
    EXPECT_EQ(AnimationNames(output), (std::vector<std::string>{"Idle", "Wave"}));

    // The report gives the same outcome as data: a fate of "missing" and a null path.
    const AbcImportRun json = RunAbcImport({"--info", "--json", input});
    EXPECT_TRUE(Contains(json.out, "\"fate\": \"missing\",\n        \"path\": null,")) << json.out;
}

TEST(ChildModelTool, EachInputOfABatchFindsTheChildrenBesideIt)
{
    const std::string folder = CTempFolder("batch");
    // Both inputs are called parent.abc and differ only in their folder. A child found for one
    // must not be lent to the other.
    WritePair(folder + "/in/with");
    WritePair(folder + "/in/without", false);
    const std::string out = folder + "/out";
    // The input is a folder, searched with its subfolders. Their names are repeated under the
    // output folder, which keeps the two parent.glb files apart.
    const AbcImportRun run = RunAbcImport({folder + "/in", "-d", out, "-f", "glb", "--animated"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(AnimationNames(out + "/with/parent.glb"),
              (std::vector<std::string>{"Idle", "Wave", "base", "Dance"}));
    EXPECT_EQ(AnimationNames(out + "/without/parent.glb"),
              (std::vector<std::string>{"Idle", "Wave"}));
    EXPECT_TRUE(Contains(run.errors, "without/parent.abc: warning: child model \"/base.abc\" left "
                                     "out"))
        << run.errors;
}

// The modeller's timeline holds the child's animations after the model's own, and its root joint
// plays the child's root keys moved by the binding's translation (the root rests at the origin,
// unturned, so its keys are the converted keys themselves).
TEST(ChildModelTool, TheJointsTimelineHasTheChildsAnimationsAfterTheModelsOwn)
{
    const std::string folder = CTempFolder("joints");
    const std::string input = WritePair(folder);
    const std::string output = folder + "/parent.ms3d";
    const AbcImportRun run = RunAbcImport({input, "-o", output, "--joints"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream in(output, std::ios::binary);
    const ms3d::File file = ms3d::Read({std::istreambuf_iterator<char>(in), {}});
    // The timeline, then the block the export reads, which counts the model's own two.
    EXPECT_TRUE(file.comment.starts_with(
        "Animations at 30 frames a second:\r\n1-16 Idle\r\n17-35 Wave\r\n36-36 base\r\n"
        "37-61 Dance\r\n\r\nLithTech ABC model:\r\n(abc-model \r\n"))
        << file.comment;
    // The timeline lists four animations, but the block counts only the model's own two, so a
    // reader can tell them from the child's.
    EXPECT_TRUE(Contains(file.comment, "(own-animations 2 )")) << file.comment;
    // Frames are counted from 1 through all the animations. Dance lasts 800 ms, which at 30 frames
    // a second is 24 steps and so 25 frames, 37 to 61, the last of the timeline.
    EXPECT_EQ(file.totalFrames, 61);
    ASSERT_FALSE(file.joints.empty());
    const ms3d::Joint& root = file.joints[0];
    EXPECT_EQ(root.name, "root");
    const Model child = PiecesChildModel();
    // The first key of the root's track in each of the child's animations; track 0 is the root's.
    const fixture::Transform& base = child.animations[0].tracks[0][0];
    const fixture::Transform& dance = child.animations[1].tracks[0][0];
    // The frames where "base" and "Dance" begin. The binding moves only "base", by (0, 10, -5), so
    // Dance's key is expected without a translation.
    const struct
    {
        int frame;
        fixture::V3 expected; // in the modeller's space: x negated
    } keys[] = {{36, {-(base.position.x + 0), base.position.y + 10, base.position.z - 5}},
                {37, {-dance.position.x, dance.position.y, dance.position.z}}};
    for (const auto& key : keys)
    {
        // Key times are in seconds, so 30 times the time is the frame: frame 36 lies at 1.2 s. The
        // small tolerance takes up the rounding of the stored float.
        const auto at = std::find_if(root.positionKeys.begin(), root.positionKeys.end(),
                                     [&](const ms3d::Key& k)
                                     { return std::fabs(k.time * 30 - key.frame) < 1e-3; });
        // Has to stop the test when no key lies on the frame, because the next check reads through
        // the iterator.
        ASSERT_NE(at, root.positionKeys.end()) << "frame " << key.frame;
        EXPECT_TRUE(Near(at->value[0], key.expected.x) && Near(at->value[1], key.expected.y) &&
                    Near(at->value[2], key.expected.z))
            << "frame " << key.frame << ": " << at->value[0] << " " << at->value[1] << " "
            << at->value[2];
    }
}
