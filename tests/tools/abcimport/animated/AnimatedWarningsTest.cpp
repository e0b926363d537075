// What the animated export leaves out or mends, each said once, and the files it refuses.
#include "abc/AbcModel.h"
#include "framework/CFile.h"
#include "tests/support/HostFixtures.h"
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/output/ExportResult.h"
#include "words/ConverterLines.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{

using animated_fixture::ExportAnimatedModel;
using animated_fixture::Exported;
using animated_fixture::TurnedHierarchy;

// One change to the turned hierarchy and the single warning it has to cause. The name also serves
// as the name of the exported file.
struct WarningCase
{
    const char* name;
    std::function<void(fixture::Model&)> change;
    ::Warning warning; // the one warning expected
};

// Names the case in a failure; the function object in it has no readable form.
void PrintTo(const WarningCase& c, std::ostream* out)
{
    *out << c.name;
}

class AnimatedWarning : public testing::TestWithParam<WarningCase>
{
};

// Each case starts from a fresh hierarchy and changes one thing, so the warning can come from
// nothing else. The export has to succeed as well: these are faults it works around, not reasons
// to refuse.
TEST_P(AnimatedWarning, IsGivenOnceAndTheFileIsStillWritten)
{
    fixture::Model model = TurnedHierarchy();
    GetParam().change(model);
    const Exported exported = ExportAnimatedModel(model, GetParam().name);
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    // Stops the test unless there is exactly one warning, since the next check reads the first
    // element. A second warning about the same fault fails here too.
    ASSERT_EQ(exported.warnings.size(), 1u)
        << (exported.warnings.empty() ? "" : WarningLine(exported.warnings[0]));
    // Compares the whole warning, its kind together with the names and numbers it carries, not
    // just the wording.
    EXPECT_EQ(exported.warnings[0], GetParam().warning) << WarningLine(exported.warnings[0]);
}

// Goes from the root to its first child, the arm, and to that node's first child. It returns a
// reference into the model, so a change made through it reaches the export. The model must have
// the shape TurnedHierarchy gives it.
fixture::Node& Hand(fixture::Model& model)
{
    return model.root.children[0].children[0];
}

// In "times" the last keyframe moves from 100 to 40, level with the one before it: equal times
// count as not increasing. "clash" gives an animation the name of a node, "twice" the name of the
// other animation, and both get " (2)" appended, while a node's repeated name gets "_2". In
// "shared" the warning names the leg, the index 1 and the arm that has it already.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatedWarning,
    testing::Values(
        WarningCase{"times",
                    [](fixture::Model& m) { m.animations[0].keyFrames[2].value = 40; },
                    {WarningKind::ClipTimesAdjusted, "swing"}},
        WarningCase{"empty",
                    [](fixture::Model& m)
                    { m.animations.push_back(fixture::StillAnimation(m.root, 0, "idle")); },
                    {WarningKind::AnimationLeftOut, "idle"}},
        // Its frames place two of its four vertices; the scale and offset still move the others.
        WarningCase{"framed",
                    [](fixture::Model& m)
                    {
                        // Two words make two moving vertices, so each keyframe of this node needs
                        // two places in every animation.
                        Hand(m).words = {8, 9};
                        // Two vertices, three keyframes and three coordinates make 18 values.
                        // Track 2 is the hand's, as tracks follow the nodes in the order root,
                        // arm, hand, leg.
                        m.animations[0].tracks[2].frames.assign(2 * 3 * 3, 7);
                        // "still" has a single keyframe, so six values are enough.
                        m.animations[1].tracks[2].frames.assign(2 * 1 * 3, 7);
                        m.animations[1].tracks[2].scale = {2, 2, 2};
                    },
                    {WarningKind::NodeScaleNotApplied, "hand"}},
        WarningCase{"scaled",
                    [](fixture::Model& m) {
                        // Track 3 belongs to the leg, the last of the four nodes.
                        m.animations[1].tracks[3].scale = {2, 2, 2};
                    },
                    {WarningKind::NodeScaleNotApplied, "leg"}},
        WarningCase{"clash",
                    [](fixture::Model& m) { m.animations[1].name = "arm"; },
                    {WarningKind::ClipRenamed, "arm", 0, 0, "arm (2)"}},
        WarningCase{"twice",
                    [](fixture::Model& m) { m.animations[1].name = "swing"; },
                    {WarningKind::ClipRenamed, "swing", 0, 0, "swing (2)"}},
        WarningCase{"bare",
                    [](fixture::Model& m)
                    {
                        // Triangles and vertices go together, since a triangle left behind would
                        // point at vertices that are gone.
                        m.triangles.clear();
                        m.vertices.clear();
                        // With these sections off, the model comes without animation. The case
                        // expects the static warning alone, so the empty mesh must not add one of
                        // its own.
                        m.withAnimation = m.withAnimDims = false;
                    },
                    {WarningKind::WrittenStatic}},
        WarningCase{"renamed",
                    [](fixture::Model& m) { Hand(m).name = "arm"; },
                    {WarningKind::NodeRenamed, "arm", 0, 0, "arm_2"}},
        WarningCase{"shared",
                    [](fixture::Model& m) { m.root.children[1].index = 1; },
                    {WarningKind::NodeSharesIndex, "leg", 1, 0, "arm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives null both when nothing was loaded and when no node has the name. The node belongs to the
// importer's scene, so the importer has to outlive the pointer.
const aiNode* ReadNode(const Assimp::Importer& importer, const char* name)
{
    const aiScene* scene = importer.GetScene();
    return scene ? scene->mRootNode->FindNode(name) : nullptr;
}

// A channel in the file finds its node by name alone. With two nodes called "arm", the hand's
// movement could land on the arm, so the test follows the renamed node and its channel through the
// written file.
TEST(AnimatedExport, ANameUsedTwiceKeepsEachChannelOnItsOwnNode)
{
    fixture::Model model = TurnedHierarchy();
    Hand(model).name = "arm";
    const Exported exported = ExportAnimatedModel(model, "twice");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    Assimp::Importer importer;
    ASSERT_NE(importer.ReadFile(exported.path, 0), nullptr) << importer.GetErrorString();
    const aiNode* hand = ReadNode(importer, "arm_2");
    ASSERT_NE(hand, nullptr);
    // The parent still has the plain name, which shows that the child was the one renamed.
    EXPECT_STREQ(hand->mParent->mName.C_Str(), "arm");
    const aiAnimation* swing = importer.GetScene()->mAnimations[0];
    // Counted rather than searched for, so that a missing channel and a doubled one both fail.
    int channels = 0;
    for (unsigned c = 0; c < swing->mNumChannels; ++c)
    {
        const aiNodeAnim* channel = swing->mChannels[c];
        if (channel->mNodeName != aiString("arm_2"))
            continue;
        ++channels;
        // The hand's track, not the arm's: it is moved by (0, 0.4, 0.1) at rest.
        EXPECT_NEAR(channel->mPositionKeys[0].mValue.y, 0.4f, 1e-6f);
    }
    EXPECT_EQ(channels, 1);
}

// Vertices are tied to nodes by index. Once the leg takes the arm's index 1, the two cannot be
// told apart, and the mesh goes to the arm alone. The leg stays in the file as a node without a
// mesh, so the hierarchy is kept.
TEST(AnimatedExport, ANodeSharingAnIndexHasNoMesh)
{
    fixture::Model model = TurnedHierarchy();
    model.root.children[1].index = 1;
    const Exported exported = ExportAnimatedModel(model, "shared-mesh");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    Assimp::Importer importer;
    ASSERT_NE(importer.ReadFile(exported.path, 0), nullptr) << importer.GetErrorString();
    ASSERT_NE(ReadNode(importer, "arm"), nullptr);
    ASSERT_NE(ReadNode(importer, "leg"), nullptr);
    EXPECT_EQ(ReadNode(importer, "arm")->mNumMeshes, 1u);
    EXPECT_EQ(ReadNode(importer, "leg")->mNumMeshes, 0u);
}

// The same choice as --animation on the command line, made here through the options. The count is
// checked before the first animation is read.
TEST(AnimatedExport, OneNamedAnimationAlone)
{
    ExportOptions options;
    options.animations = {"still"};
    const Exported exported = ExportAnimatedModel(TurnedHierarchy(), "one", options);
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(exported.path, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumAnimations, 1u);
    EXPECT_STREQ(scene->mAnimations[0]->mName.C_Str(), "still");
}

// One change to the model, the options or both, the format to write, and a part of the message the
// refusal has to give.
struct RefusalCase
{
    const char* name;
    // Takes the options too, because some refusals depend on what was asked for and not on the
    // model alone.
    std::function<void(fixture::Model&, ExportOptions&)> change;
    std::string extension;
    const char* message; // a part of it
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

// One vertex of a mesh of 48000 corners, as many as the import takes, moves in each of 2000
// keyframes: every target holds the whole mesh.
fixture::Model ManyTargets()
{
    // 16000 triangles of three corners give the 48000 corners, though they all draw on the same
    // three vertices. This keeps the input small while the output grows.
    fixture::Model model;
    model.vertices.resize(3);
    model.triangles.resize(16000);
    for (fixture::Triangle& triangle : model.triangles)
        triangle.corners[1] = 1, triangle.corners[2] = 2;
    // The root alone names a moving vertex, and it names just one. The size comes from the
    // targets, not from the amount of movement.
    model.root.words = {0};
    // The model has no node but the root, so the animation has one track.
    fixture::Animation animation{"long", 0, {}, {fixture::Track{}}};
    // A track needs one transform for each keyframe, so both lists grow together. The times 0 to
    // 1999 increase, which leaves the size as the only thing to object to.
    for (std::uint32_t k = 0; k < 2000; ++k)
    {
        animation.keyFrames.push_back({k, ""});
        animation.tracks[0].transforms.push_back({});
    }
    // One vertex with three coordinates in 2000 keyframes, 6000 values in all. At 12 bytes a
    // position, 48000 corners in 2000 targets come to 1,152,000,000 bytes, about 1098 MiB and thus
    // just over the limit of 1024.
    animation.tracks[0].frames.assign(2000 * 3, 1);
    model.animations = {animation};
    model.animDims = {{1, 1, 1}};
    return model;
}

class Refusal : public testing::TestWithParam<RefusalCase>
{
};

// A refusal comes back as a status and a message, not as an exception, and must leave no file at
// the output path. Only a part of the message is compared, so sizes and surrounding words may
// vary.
TEST_P(Refusal, WritesNothingAndSaysWhy)
{
    fixture::Model model = TurnedHierarchy();
    ExportOptions options;
    GetParam().change(model, options);
    const Exported exported =
        ExportAnimatedModel(model, GetParam().name, options, GetParam().extension);
    EXPECT_EQ(exported.result.status, ExportResult::kModelNotExportable);
    EXPECT_NE(exported.result.message.find(GetParam().message), std::string::npos)
        << exported.result.message;
    EXPECT_FALSE(std::filesystem::exists(exported.path));
}

// The "obj" case changes nothing in the model or the options, so its refusal rests on the
// extension alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"unknown", [](fixture::Model&, ExportOptions& o) { o.animations = {"run"}; },
                    "glb", "no animation named \"run\" (it has: swing, still)"},
        RefusalCase{"escaped",
                    [](fixture::Model& m, ExportOptions& o)
                    {
                        // The line break and the byte E9 have to come out as \x0A and \xE9, so
                        // that a name from the file cannot break the message into two lines.
                        // Asking for "run", which the model lacks, makes the export list the
                        // names.
                        m.animations[0].name = "sw\ning\xE9";
                        o.animations = {"run"};
                    },
                    "glb", "(it has: sw\\x0Aing\\xE9, still)"},
        RefusalCase{"keyless",
                    [](fixture::Model& m, ExportOptions& o)
                    {
                        // When every animation is exported, one without keyframes is left out with
                        // a warning. Asked for by name, it leaves nothing to write, so it is
                        // refused.
                        m.animations.push_back(fixture::StillAnimation(m.root, 0, "idle"));
                        o.animations = {"idle"};
                    },
                    "glb", "the animation \"idle\" has no keyframe"},
        RefusalCase{"infinite",
                    [](fixture::Model& m, ExportOptions&) {
                        // Track 1 is the arm's and transform 2 its third keyframe; the message
                        // counts keyframes from 0.
                        m.animations[0].tracks[1].transforms[2].rotation.y =
                            std::numeric_limits<float>::infinity();
                    },
                    "glb", "the node \"arm\" in the animation \"swing\" holds, at keyframe 2"},
        RefusalCase{"frame",
                    [](fixture::Model& m, ExportOptions&)
                    {
                        // Replaces the whole model, since this case needs a node with vertex
                        // frames.
                        m = animated_fixture::VertexAnimatedHand();
                        // The offset takes part in every vertex place of the track, so one
                        // infinite value spoils them all. The message names the first one met,
                        // vertex 8 at keyframe 0.
                        m.animations[1].tracks[2].offset.y = std::numeric_limits<float>::infinity();
                    },
                    "glb",
                    "the node \"hand\" in the animation \"still\" places, at keyframe 0, its "
                    "vertex 8 at a value that is not a finite number"},
        RefusalCase{"targets", [](fixture::Model& m, ExportOptions&) { m = ManyTargets(); }, "glb",
                    "MiB as morph targets, more than the 1024 MiB this export writes"},
        RefusalCase{"obj", [](fixture::Model&, ExportOptions&) {}, "obj",
                    "writes only .glb, .gltf, .dae and .fbx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatedExport, AnAnimationLeftOutMayHoldValuesThatAreNotFinite)
{
    fixture::Model model = TurnedHierarchy();
    model.animations[1].tracks[2].transforms[0].position.x = std::nanf("");
    ExportOptions options;
    // The NaN sits in "still", which is not asked for, so it must not stop the export of "swing".
    options.animations = {"swing"};
    EXPECT_EQ(ExportAnimatedModel(model, "left-out", options).result.status,
              ExportResult::kWritten);
    // The first animation gives the rest pose even when another is chosen.
    model.animations[0].tracks[2].transforms[0].position.x = std::nanf("");
    options.animations = {"still"};
    EXPECT_EQ(ExportAnimatedModel(model, "rest-not-finite", options).result.status,
              ExportResult::kModelNotExportable);
}

// The import refuses such a model first; the export holds its own limit all the same, since a
// model of a later version may come with larger limits.
TEST(AnimatedExport, ANodeWithMoreTrianglesThanAMeshHoldsIsRefused)
{
    fixture::Model model;
    model.vertices.resize(3);
    // 65536 / 3 is 21845 in whole numbers, and one more makes 21846 triangles with 65538 corners,
    // the smallest count over the limit.
    model.triangles.resize(65536 / 3 + 1);
    for (fixture::Triangle& triangle : model.triangles)
        triangle.corners[1] = 1, triangle.corners[2] = 2;
    model.animations = {fixture::StillAnimation(model.root, 1)};
    model.animDims = {{1, 1, 1}};
    CAbcModel abc;
    CFile file;
    // The archive reads from this file, so opening it has to succeed first. Declared after the
    // file, the archive is also destroyed before it.
    ASSERT_TRUE(file.Open(animated_fixture::WriteModel(model, "crowded.abc").c_str(),
                          CFile::modeRead | CFile::typeBinary));
    CArchive archive(&file, CArchive::load, 4096, nullptr);
    // Loads the model directly instead of through ExportAnimatedModel, where the import would turn
    // it away before the export's own limit is reached.
    abc.LoadUnbaked(archive);
    try
    {
        // Builds by hand the part of the shown model that this call needs: one mesh with as many
        // triangles as the file has, and a single normal for them.
        HostModel shown;
        HostMesh& mesh = shown.meshes.emplace_back();
        mesh.normals = {{0, 0, 1}};
        mesh.triangles.resize(model.triangles.size());
        std::vector<Vec3> positions;
        for (const AbcVertex& vertex : abc.m_vertices)
            positions.push_back(vertex.position);
        BuildGeometryScene(abc, positions, shown, {});
        // Reached only when nothing was thrown; without it the test would pass for a model that
        // was accepted.
        ADD_FAILURE() << "the model was taken";
    }
    catch (const CExportError& error)
    {
        EXPECT_NE(std::string(error.what())
                      .find("the node \"root\" has more triangles than one mesh can hold (21845)"),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
