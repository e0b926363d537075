// The host calls that add the joints of a small two-node model of each layout, after the meshes,
// and what an older modeller's library without some joint functions gets.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "import/RunImport.h"
#include "modellib/LinkedJointFunctions.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/support/RecordingHost.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace fixture;

namespace
{

msModel* const kHost = reinterpret_cast<msModel*>(std::uintptr_t{0x1000});

// A root and its child "arm" with one triangle; the arm moves up z and turns a quarter round z
// between its two keyframes, 50 ms apart.
Model TwoNodes()
{
    Model m;
    m.root.children = {{"arm", 1, {}, {}, {}, {}, 0}};
    m.vertices = {{{1, 0, 0}, {}, 1}, {{0, 1, 0}, {}, 1}, {{0, 0, 1}, {}, 1}};
    Triangle t;
    t.corners[0] = 0, t.corners[1] = 1, t.corners[2] = 2;
    m.triangles = {t};
    Animation walk = StillAnimation(m.root, 2, "walk");
    walk.keyFrames[1].value = 50;
    walk.tracks[1].transforms[0].position = {1, 2, 3};
    walk.tracks[1].transforms[1].position = {1, 2, 4};
    walk.tracks[1].transforms[1].rotation = {0, 0, std::sqrt(0.5f), std::sqrt(0.5f)};
    m.animations = {walk};
    return m;
}

// The calls after the meshes: everything from the first msModel_AddBone on.
std::vector<std::string> JointCalls()
{
    const auto& calls = RecordedHostCalls();
    const auto first = std::find(calls.begin(), calls.end(), "msModel_AddBone");
    return {first, calls.end()};
}

ImportOutcome Import(const Bytes& file, const ImportOptions& options)
{
    const std::string path = WriteTempFile(file, "joints.abc");
    RecordedHostCalls().clear();
    CAbcModel model;
    CAbcPiecesModel pieces;
    ImportOutcome outcome = RunImport(ImportInput::Streamed(path), options, {model, pieces}, kHost);
    EXPECT_EQ(outcome.status, ImportStatus::Imported) << ImportMessage(outcome);
    outcome.geometry = nullptr;
    outcome.pieces = nullptr;
    return outcome;
}

ImportOptions WithJoints(const msJointFunctions& functions)
{
    ImportOptions options;
    options.joints = true;
    options.jointFunctions = &functions;
    return options;
}

// The calls that bind vertex `v` of mesh `m` to `bone` with the extension's slots given.
std::vector<std::string> VertexCalls(int m, int v, int bone,
                                     std::array<int, 3> extra = {-1, -1, -1},
                                     std::array<int, 3> weights = {100, 0, 0})
{
    const std::string mesh = "mesh" + std::to_string(m), vertex = "vertex" + std::to_string(v);
    std::vector<std::string> calls = {"msMesh_GetVertexAt " + mesh + " " + std::to_string(v),
                                      "msVertex_SetBoneIndex " + vertex + " " +
                                          std::to_string(bone),
                                      "msMesh_GetVertexExAt " + mesh + " " + std::to_string(v)};
    for (int slot = 0; slot < 3; ++slot)
        calls.push_back("msVertexEx_SetBoneIndices " + vertex + " " + std::to_string(slot) + " " +
                        std::to_string(extra[static_cast<std::size_t>(slot)]));
    for (int slot = 0; slot < 3; ++slot)
        calls.push_back("msVertexEx_SetBoneWeights " + vertex + " " + std::to_string(slot) + " " +
                        std::to_string(weights[static_cast<std::size_t>(slot)]));
    return calls;
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::string> ImportGeometry(const msJointFunctions& functions,
                                        Warnings* warnings = nullptr)
{
    const ImportOutcome outcome = Import(TwoNodes().Build(), WithJoints(functions));
    if (warnings)
        *warnings = outcome.warnings;
    return JointCalls();
}

const std::vector<std::string> kVersion6Joints =
    Joined({{
                "msModel_AddBone",
                "msModel_GetBoneAt 0",
                "msBone_SetName bone0 root",
                "msBone_SetParentName bone0 ",
                "msBone_SetFlags bone0 0",
                "msBone_SetPosition bone0 -0 0 -0",
                "msBone_SetRotation bone0 0 0 0",
                "msBone_AddPositionKey bone0 1 0 0 0",
                "msBone_AddRotationKey bone0 1 0 0 0",
                "msBone_AddPositionKey bone0 2.5 0 0 0",
                "msBone_AddRotationKey bone0 2.5 0 0 0",
                "msModel_AddBone",
                "msModel_GetBoneAt 1",
                "msBone_SetName bone1 arm",
                "msBone_SetParentName bone1 root",
                "msBone_SetFlags bone1 0",
                "msBone_SetPosition bone1 -1 2 -3",
                "msBone_SetRotation bone1 0 0 0",
                "msBone_AddPositionKey bone1 1 0 0 0",
                "msBone_AddRotationKey bone1 1 0 0 0",
                "msBone_AddPositionKey bone1 2.5 0 0 -1",
                "msBone_AddRotationKey bone1 2.5 0 0 1.5708",
                "msModel_SetTotalFrames 3",
                "msModel_SetFrame 1",
                "msModel_SetComment Animations at 30 frames a second:\\r\\n1-3 walk\\r\\n",
                "msModel_GetMeshAt 0",
                "msModel_GetMeshAt 1",
            },
            VertexCalls(1, 0, 1),
            VertexCalls(1, 1, 1),
            VertexCalls(1, 2, 1)});

} // namespace

// The rest is keyframe 0 turned half round y; the second key is relative to it: the quarter turn
// about z, which the half turn reverses, and one unit down the turned z.
TEST(JointHostCalls, Version6JointsKeysFramesCommentThenEachVertexOnItsNode)
{
    EXPECT_EQ(ImportGeometry(LinkedJointFunctions()), kVersion6Joints);
}

// Off, the import makes no joint call at all, whatever table it is given.
TEST(JointHostCalls, WithoutTheOptionTheImportOfOld)
{
    const msJointFunctions functions = LinkedJointFunctions();
    ImportOptions options;
    options.jointFunctions = &functions;
    Import(TwoNodes().Build(), options);
    const std::vector<std::string> without = RecordedHostCalls();
    Import(TwoNodes().Build(), {});
    EXPECT_EQ(without, RecordedHostCalls());
    EXPECT_TRUE(JointCalls().empty());
    Import(TwoNodes().Build(), WithJoints(functions));
    const std::vector<std::string>& with = RecordedHostCalls();
    ASSERT_GT(with.size(), without.size());
    EXPECT_TRUE(std::equal(without.begin(), without.end(), with.begin()));
}

// The rest from the bind matrices, x negated; the only key at the rest; the vertices' weights in
// hundredths, the largest on the vertex and the others on its extension.
TEST(JointHostCalls, PiecesJointsThenWeightsOfEveryCornerInConvertedOrder)
{
    pieces::Model m = pieces::OneTriangle();
    m.root.children = {{"arm", 1, 0, pieces::Translation({2, 0, 0}), {}}};
    auto& vertices = m.pieces[0].lods[0].vertices;
    vertices[1].weights = {{1, {}, 1}};
    vertices[2].weights = {{0, {}, 0.25f}, {1, {}, 0.75f}};
    pieces::Animation idle;
    idle.name = "idle";
    idle.keys = {{0, ""}};
    idle.tracks = {{Transform{}}, {Transform{{2, 0, 0}, {}}}};
    m.animations = {idle};
    m.childModels = {pieces::SelfEntry(m.root)};
    const msJointFunctions functions = LinkedJointFunctions();
    EXPECT_TRUE(Import(m.Build(), WithJoints(functions)).warnings.empty());

    const std::vector<std::string> expected =
        Joined({{
                    "msModel_AddBone",
                    "msModel_GetBoneAt 0",
                    "msBone_SetName bone0 root",
                    "msBone_SetParentName bone0 ",
                    "msBone_SetFlags bone0 0",
                    "msBone_SetPosition bone0 -0 0 0",
                    "msBone_SetRotation bone0 0 0 0",
                    "msBone_AddPositionKey bone0 1 0 0 0",
                    "msBone_AddRotationKey bone0 1 0 0 0",
                    "msModel_AddBone",
                    "msModel_GetBoneAt 1",
                    "msBone_SetName bone1 arm",
                    "msBone_SetParentName bone1 root",
                    "msBone_SetFlags bone1 0",
                    "msBone_SetPosition bone1 -2 0 0",
                    "msBone_SetRotation bone1 0 0 0",
                    "msBone_AddPositionKey bone1 1 0 0 0",
                    "msBone_AddRotationKey bone1 1 0 0 0",
                    "msModel_SetTotalFrames 1",
                    "msModel_SetFrame 1",
                    "msModel_SetComment",
                    "msModel_GetMeshAt 0",
                },
                VertexCalls(0, 0, 1, {0, -1, -1}, {75, 25, 0}),
                {"msVertexEx_SetExtra vertex0 0 3"},
                VertexCalls(0, 1, 1),
                {"msVertexEx_SetExtra vertex1 0 2"},
                VertexCalls(0, 2, 0),
                {"msVertexEx_SetExtra vertex2 0 1"}});
    // The comment: the timeline, then the block of what the model cannot hold.
    std::vector<std::string> calls = JointCalls();
    std::string comment;
    for (std::string& call : calls)
        if (call.starts_with("msModel_SetComment "))
        {
            comment = call.substr(call.find(' ') + 1);
            call = "msModel_SetComment";
        }
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(comment.starts_with("Animations at 30 frames a second:\\r\\n1-1 idle\\r\\n\\r\\n"
                                    "LithTech ABC model:\\r\\n(abc-model \\r\\n"))
        << comment;

    // A library without msVertexEx_SetExtra: the same calls, no vertex keeps its file's index.
    msJointFunctions older = functions;
    older.setExtra = nullptr;
    Import(m.Build(), WithJoints(older));
    std::vector<std::string> withoutExtra = expected;
    std::erase_if(withoutExtra,
                  [](const std::string& call) { return call.starts_with("msVertexEx_SetExtra"); });
    calls = JointCalls();
    for (std::string& call : calls)
        if (call.starts_with("msModel_SetComment "))
            call = "msModel_SetComment";
    EXPECT_EQ(calls, withoutExtra);
}

// Each function left out of the table in turn: without the comment the rest stands; without any
// part of the extended vertex each vertex takes its bone alone; without any other no joint at
// all, and a warning.
TEST(JointHostCalls, OlderLibraryWithoutSomeFunctions)
{
    const msJointFunctions linked = LinkedJointFunctions();
    const int count = static_cast<int>(sizeof(msJointFunctions) / sizeof(void*));
    ASSERT_EQ(count, 17);
    for (int missing = 0; missing < count; ++missing)
    {
        SCOPED_TRACE("function " + std::to_string(missing) + " left out");
        msJointFunctions functions = linked;
        std::memset(reinterpret_cast<char*>(&functions) + missing * sizeof(void*), 0,
                    sizeof(void*));
        Warnings warnings;
        const std::vector<std::string> calls = ImportGeometry(functions, &warnings);
        std::vector<std::string> expected;
        if (missing == 12)
        {
            expected = kVersion6Joints;
            std::erase_if(expected, [](const std::string& call)
                          { return call.starts_with("msModel_SetComment"); });
        }
        else if (missing == 16)
            expected = kVersion6Joints; // a file of version 6 keeps no file indices
        else if (missing > 12)
        {
            expected = kVersion6Joints;
            std::erase_if(expected,
                          [](const std::string& call) {
                              return call.starts_with("msVertexEx") ||
                                     call.starts_with("msMesh_GetVertexEx");
                          });
        }
        EXPECT_EQ(calls, expected);
        const bool none = missing < 12;
        EXPECT_EQ(warnings.size(), none ? 1u : 0u);
        if (none && !warnings.empty())
        {
            EXPECT_EQ(warnings[0].kind, WarningKind::NoJointFunctions);
        }
    }
}
