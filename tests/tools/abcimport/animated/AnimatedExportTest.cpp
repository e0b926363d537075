// The animated export read back by the export library's glTF importer, an independent reader:
// at rest every vertex and normal stands where the static import puts it, and the channels
// follow the file's keyframes.
#include "abc/AbcModel.h"
#include "modellib/HostModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"
#include "tools/abcimport/animated/GeometryClips.h"
#include "words/ConverterLines.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using animated_fixture::ExportAnimatedModel;
using animated_fixture::Exported;
using animated_fixture::TurnedHierarchy;

// Keeps the importer next to its scene because the importer owns the scene and frees it on
// destruction, so node and mesh pointers are good only while this object lives. A failed read is
// recorded without stopping the test, so callers check scene before they use the lookups, which
// dereference it.
struct ReadBack
{
    // Must stay declared before scene: members are initialised in this order, and the initialiser
    // of scene calls the importer.
    Assimp::Importer importer;
    const aiScene* scene = nullptr;

    // The flags value 0 asks Assimp for no post-processing, so no optional step joins vertices or
    // reorders faces before the comparison.
    explicit ReadBack(const std::string& path) : scene(importer.ReadFile(path, 0))
    {
        EXPECT_NE(scene, nullptr) << importer.GetErrorString();
    }

    const aiNode* Node(const std::string& name) const
    {
        return scene->mRootNode->FindNode(name.c_str());
    }

    // Gives a null pointer when no animation has exactly this name; callers assert on that before
    // reading channels.
    const aiAnimation* Animation(const std::string& name) const
    {
        for (unsigned a = 0; a < scene->mNumAnimations; ++a)
        {
            if (name == scene->mAnimations[a]->mName.C_Str())
                return scene->mAnimations[a];
        }
        return nullptr;
    }
};

// Local transforms by node name that replace those the file gives its nodes.
using Pose = std::map<std::string, aiMatrix4x4>;

// Gives the matrix from the node's space to the scene's. It climbs to the top and multiplies each
// parent on the left, so for arm under root the result is root * arm, and a point goes through
// arm's transform first.
aiMatrix4x4 ModelMatrix(const aiNode* node, const Pose& pose = {})
{
    auto local = [&](const aiNode* n)
    {
        // A posed node's matrix is replaced whole, not combined with the file's. A node absent
        // from the pose keeps its own, as the extra root above the model must while its
        // descendants are animated.
        const auto posed = pose.find(n->mName.C_Str());
        return posed == pose.end() ? n->mTransformation : posed->second;
    };
    aiMatrix4x4 matrix = local(node);
    for (const aiNode* up = node->mParent; up; up = up->mParent)
        matrix = local(up) * matrix;
    return matrix;
}

void ExpectNear(const aiVector3D& actual, const std::array<float, 3>& expected, float tolerance,
                const std::string& where)
{
    EXPECT_NEAR(actual.x, expected[0], tolerance) << where;
    EXPECT_NEAR(actual.y, expected[1], tolerance) << where;
    EXPECT_NEAR(actual.z, expected[2], tolerance) << where;
}

// Makes lengths irrelevant when normals are compared. The vector must not be zero: 0 / 0 gives
// NaN, and EXPECT_NEAR fails on that.
std::array<float, 3> Unit(const std::array<float, 3>& v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

fixture::Model WithoutAnimations()
{
    fixture::Model model = TurnedHierarchy();
    model.withAnimation = false;
    model.withAnimDims = false;
    return model;
}

// The bake needs a first keyframe; without one both paths leave the positions as read.
fixture::Model FirstAnimationWithoutKeyFrames()
{
    fixture::Model model = TurnedHierarchy();
    model.animations.insert(model.animations.begin(), fixture::StillAnimation(model.root, 0));
    // Keeps one entry per animation, three of each now. Appending here while the animation goes in
    // front does no harm, since the entries are all {1, 1, 1}.
    model.animDims.push_back({1, 1, 1});
    return model;
}

struct RestCase
{
    // Serves as the test's suffix and as the stem of the files it writes, so it must be unique and
    // hold only characters that GoogleTest accepts in a test name.
    const char* name;
    // A function rather than a model, so that each model is built inside its own test and not
    // while the suite is being registered.
    std::function<fixture::Model()> make;
};

// GoogleTest finds this overload through the argument's type and prints the name where it would
// otherwise dump the struct's bytes.
void PrintTo(const RestCase& c, std::ostream* out)
{
    *out << c.name;
}

class RestPose : public testing::TestWithParam<RestCase>
{
};

// Both paths make one mesh per node in pre-order, and corner k of triangle t of one is corner k
// of triangle t of the other. Normals are compared only at rest, where the static import shows
// them. Returns the number of corners compared.
std::size_t CompareCorners(const HostModel& expected, const ReadBack& back, const Pose& pose = {})
{
    std::size_t compared = 0;
    for (const HostMesh& mesh : expected.meshes)
    {
        // Meshes are matched to nodes by name, so two nodes of one name in a fixture would make
        // this compare the wrong pair.
        const aiNode* node = back.Node(mesh.name);
        EXPECT_NE(node, nullptr) << mesh.name;
        // ASSERT macros need a function that returns void, so a failed EXPECT is followed by an
        // explicit skip to the next mesh.
        if (!node)
            continue;
        // A node without triangles still has to be in the tree, but with no mesh attached.
        if (mesh.triangles.empty())
        {
            EXPECT_EQ(node->mNumMeshes, 0u) << mesh.name;
            continue;
        }
        EXPECT_EQ(node->mNumMeshes, 1u) << mesh.name;
        const aiMesh* read = back.scene->mMeshes[node->mMeshes[0]];
        EXPECT_EQ(read->mNumFaces, mesh.triangles.size()) << mesh.name;
        if (node->mNumMeshes != 1 || read->mNumFaces != mesh.triangles.size())
            continue;
        const aiMatrix4x4 matrix = ModelMatrix(node, pose);
        // The upper 3x3 part leaves out the translation, as a normal turns with its node but does
        // not move with it.
        const aiMatrix3x3 turn(matrix);
        for (unsigned t = 0; t < read->mNumFaces; ++t)
        {
            for (int k = 0; k < 3; ++k)
            {
                // The reader has one index for a whole vertex, while the host mesh indexes
                // positions and normals separately. The two sides therefore agree by corner, not
                // by index.
                const unsigned index = read->mFaces[t].mIndices[k];
                const std::string where = mesh.name + " triangle " + std::to_string(t);
                const HostTriangle& triangle = mesh.triangles[t];
                ExpectNear(matrix * read->mVertices[index],
                           mesh.vertices[triangle.vertexIndices[k]].position, 1e-5f, where);
                if (pose.empty())
                    ExpectNear(turn * read->mNormals[index],
                               Unit(mesh.normals[triangle.normalIndices[k]]), 1e-5f, where);
                // Lets callers demand a result above 0, so that a run which skipped every mesh
                // cannot pass unnoticed.
                ++compared;
            }
        }
    }
    return compared;
}

// One model goes down both paths: exported and read back on one side, imported statically on the
// other. The status is asserted first because there may be no file to read after a failed export.
TEST_P(RestPose, EveryCornerStandsWhereTheStaticImportPutsIt)
{
    const fixture::Model model = GetParam().make();
    const Exported exported = ExportAnimatedModel(model, GetParam().name);
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    const HostModelPtr host = ImportFixture(model);
    const ReadBack back(exported.path);
    ASSERT_NE(back.scene, nullptr);
    EXPECT_GT(CompareCorners(msHost_View(host.get()), back), 0u);
}

INSTANTIATE_TEST_SUITE_P(Models, RestPose,
                         testing::Values(RestCase{"turned", TurnedHierarchy},
                                         RestCase{"framed", animated_fixture::VertexAnimatedHand},
                                         RestCase{"sample", fixture::SampleModel},
                                         RestCase{"unanimated", WithoutAnimations},
                                         RestCase{"keyless", FirstAnimationWithoutKeyFrames}),
                         [](const auto& info) { return std::string(info.param.name); });

// The turned hierarchy's animated export, read back.
class TurnedExport : public testing::Test
{
protected:
    // Naming the files after the running test keeps the tests of this fixture from writing over
    // each other. A fatal failure here makes GoogleTest skip the test body, so the bodies use
    // back->scene without checking it again.
    void SetUp() override
    {
        exported = ExportAnimatedModel(
            model, testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
        back = std::make_unique<ReadBack>(exported.path);
        ASSERT_NE(back->scene, nullptr);
    }

    const fixture::Model model = TurnedHierarchy();
    Exported exported;
    // Held by pointer because a ReadBack needs the path at construction, and that is known only
    // after the export in SetUp.
    std::unique_ptr<ReadBack> back;
};

// Played to keyframe k, the animation poses the model as the static import poses a file whose
// first animation starts at that keyframe.
TEST_F(TurnedExport, EachKeyFramePosesTheModelAsTheBakeWould)
{
    const aiAnimation* swing = back->Animation("swing");
    ASSERT_NE(swing, nullptr);

    for (std::size_t k = 0; k < model.animations[0].keyFrames.size(); ++k)
    {
        // Each track is rotated left by k, which puts transform k first: for k = 1, {t0, t1, t2}
        // becomes {t1, t2, t0}. All tracks must shift alike, or the nodes would be posed from
        // different keyframes. The copy leaves the shared model untouched for the next round.
        fixture::Model atKey = model;
        for (fixture::Track& track : atKey.animations[0].tracks)
            std::rotate(track.transforms.begin(), track.transforms.begin() + long(k),
                        track.transforms.end());
        const HostModelPtr host = ImportFixture(atKey);
        Pose pose;
        for (unsigned c = 0; c < swing->mNumChannels; ++c)
        {
            const aiNodeAnim* channel = swing->mChannels[c];
            // Both key counts are checked before index k is used, since a channel may hold fewer
            // position keys than rotation keys or the reverse.
            ASSERT_GT(channel->mNumPositionKeys, k);
            ASSERT_GT(channel->mNumRotationKeys, k);
            // The key's rotation and translation make up the node's entire local matrix; the scale
            // is fixed at 1 because no scale keys are looked at.
            pose[channel->mNodeName.C_Str()] =
                aiMatrix4x4(aiVector3D(1, 1, 1), channel->mRotationKeys[k].mValue,
                            channel->mPositionKeys[k].mValue);
        }
        SCOPED_TRACE("keyframe " + std::to_string(k));
        EXPECT_GT(CompareCorners(msHost_View(host.get()), *back, pose), 0u);
    }
}

// Finds the weights channel by the name of the node that carries the mesh, or gives a null pointer
// when the animation does not play morphs on it.
const aiMeshMorphAnim* MorphChannel(const aiAnimation* animation, const char* node)
{
    for (unsigned c = 0; c < animation->mNumMorphMeshChannels; ++c)
    {
        if (animation->mMorphMeshChannels[c]->mName == aiString(node))
            return animation->mMorphMeshChannels[c];
    }
    return nullptr;
}

// Each keyframe of each animation is a morph target that puts the hand's vertices where their
// frames say, decompressed with that animation's scale and offset, and the animation's weights
// pick that target alone at that keyframe's time.
TEST(AnimatedExport, VertexFramesBecomeMorphTargetsThatTheWeightsPlayKeyFrameByKeyFrame)
{
    const fixture::Model model = animated_fixture::VertexAnimatedHand();
    const Exported exported = ExportAnimatedModel(model, "morphs");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    // The text after << is evaluated only when the check fails, so warnings[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(exported.warnings.empty()) << WarningLine(exported.warnings[0]);
    const ReadBack back(exported.path);
    ASSERT_NE(back.scene, nullptr);
    const aiNode* hand = back.Node("hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->mNumMeshes, 1u);
    const aiMesh* mesh = back.scene->mMeshes[hand->mMeshes[0]];
    ASSERT_EQ(mesh->mNumFaces, 2u);
    // The fifth vertex joins none of the others; the first four still join across the triangles.
    EXPECT_EQ(mesh->mNumVertices, 5u);
    // The first animation, swing, has three keyframes, and the added 1 is the single keyframe of
    // still: four targets in all.
    const std::size_t targets = model.animations[0].keyFrames.size() + 1;
    ASSERT_EQ(mesh->mNumAnimMeshes, targets);
    // The second row starts with 4 and not 0 because the fixture gives that triangle's first
    // corner to the fifth vertex.
    const std::size_t words[2][3] = {{0, 1, 2}, {4, 2, 3}}; // the hand's triangles by word

    // Runs on across the animations without a reset, as the targets lie end to end: 0 to 2 belong
    // to swing and 3 to still.
    std::size_t target = 0;
    for (std::size_t a = 0; a < model.animations.size(); ++a)
    {
        const fixture::Animation& animation = model.animations[a];
        for (std::size_t k = 0; k < animation.keyFrames.size(); ++k, ++target)
        {
            const aiAnimMesh* morph = mesh->mAnimMeshes[target];
            // With a default weight of 0, a target has no effect until an animation raises it.
            EXPECT_EQ(morph->mWeight, 0.0f);
            for (unsigned t = 0; t < 2; ++t)
            {
                for (int c = 0; c < 3; ++c)
                    ExpectNear(morph->mVertices[mesh->mFaces[t].mIndices[c]],
                               animated_fixture::HandFramePosition(model, a, k, words[t][c]), 1e-6f,
                               animation.name + " keyframe " + std::to_string(k) + " triangle " +
                                   std::to_string(t) + " corner " + std::to_string(c));
            }
        }
        // Other meshes hold no vertex that a frame places.
        EXPECT_EQ(back.scene->mMeshes[back.Node("arm")->mMeshes[0]]->mNumAnimMeshes, 0u);

        const aiAnimation* read = back.Animation(animation.name);
        ASSERT_NE(read, nullptr) << animation.name;
        ASSERT_EQ(read->mNumMorphMeshChannels, 1u) << animation.name;
        const aiMeshMorphAnim* weights = MorphChannel(read, "hand");
        ASSERT_NE(weights, nullptr) << animation.name;
        ASSERT_EQ(weights->mNumKeys, animation.keyFrames.size());
        // By now target stands one past this animation's last target, so stepping back by its
        // keyframe count gives its first: 3 - 3 = 0 for swing, 4 - 1 = 3 for still.
        const std::size_t first = target - animation.keyFrames.size();
        // Assimp uses 0 for an unspecified tick rate; the times are then taken as seconds.
        const double ticks = read->mTicksPerSecond > 0 ? read->mTicksPerSecond : 1;
        for (std::size_t k = 0; k < animation.keyFrames.size(); ++k)
        {
            const aiMeshMorphKey& key = weights->mKeys[k];
            EXPECT_NEAR(key.mTime / ticks, animation.keyFrames[k].value / 1000.0, 1e-6);
            // Every key has to list all targets, including those of the other animation, so that
            // each weight is stated and none carries over.
            ASSERT_EQ(key.mNumValuesAndWeights, targets);
            // The target is identified by mValues, not by its place in the key. For still's only
            // keyframe, target 3 must weigh 1 and targets 0 to 2 must weigh 0.
            for (unsigned v = 0; v < key.mNumValuesAndWeights; ++v)
                EXPECT_EQ(key.mWeights[v], key.mValues[v] == first + k ? 1.0 : 0.0)
                    << animation.name << " keyframe " << k << " target " << key.mValues[v];
        }
    }
}

TEST(AnimatedExport, KeepsTheNodeTreeUnderOneRootThatTurnsItHalfAboutY)
{
    ExportOptions options;
    // Named like a node, which must keep its name and its channels.
    options.rootName = "root";
    const Exported exported = ExportAnimatedModel(TurnedHierarchy(), "tree", options);
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    const ReadBack back(exported.path);
    ASSERT_NE(back.scene, nullptr);
    const aiNode* root = back.Node("root");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->mParent, nullptr);
    EXPECT_STREQ(root->mParent->mName.C_Str(), "root_model");
    ASSERT_GE(back.scene->mNumAnimations, 1u);
    const aiAnimation* swing = back.scene->mAnimations[0];
    // Exactly one channel must aim at this name; a second would mean that the added root is
    // animated as well.
    EXPECT_EQ(std::count_if(swing->mChannels, swing->mChannels + swing->mNumChannels,
                            [](const aiNodeAnim* c) { return c->mNodeName == aiString("root"); }),
              1);
    // Starting from the parent leaves out root's own transform and shows only what the export put
    // above it. A half turn about Y negates x and z, so (1, 2, 3) lands on (-1, 2, -3).
    const aiMatrix4x4 above = ModelMatrix(root->mParent);
    ExpectNear(above * aiVector3D(1, 2, 3), {-1, 2, -3}, 1e-6f, "root's parent");
    ASSERT_EQ(root->mNumChildren, 2u);
    EXPECT_STREQ(root->mChildren[0]->mName.C_Str(), "arm");
    EXPECT_STREQ(root->mChildren[1]->mName.C_Str(), "leg");
    ASSERT_EQ(root->mChildren[0]->mNumChildren, 1u);
    EXPECT_STREQ(root->mChildren[0]->mChildren[0]->mName.C_Str(), "hand");
}

// glTF turns points by q; the file's local matrix turns them by the stored rotation's conjugate.
aiQuaternion Expected(const fixture::Quat& stored)
{
    // Stored rotations need not have unit length: the arm's at rest has length 2, and dividing
    // brings it to the unit quaternion that glTF requires.
    const double length = std::sqrt(double(stored.x) * stored.x + double(stored.y) * stored.y +
                                    double(stored.z) * stored.z + double(stored.w) * stored.w);
    // The hand rests with an all-zero quaternion, which has no direction to normalise; it is
    // expected to come out as no rotation.
    if (length == 0)
        return aiQuaternion(1, 0, 0, 0);
    // aiQuaternion takes w first, whereas the fixture's Quat lists it last.
    return aiQuaternion(float(stored.w / length), float(-stored.x / length),
                        float(-stored.y / length), float(-stored.z / length));
}

TEST_F(TurnedExport, ChannelsHoldTheKeyFramesInSecondsAndTheConjugatedRotations)
{
    ASSERT_EQ(back->scene->mNumAnimations, 2u);
    // The position in this list doubles as the index into animation.tracks, so the two orders must
    // match.
    const char* nodes[] = {"root", "arm", "hand", "leg"}; // the tracks' pre-order

    for (const fixture::Animation& animation : model.animations)
    {
        const aiAnimation* read = back->Animation(animation.name);
        ASSERT_NE(read, nullptr) << animation.name;
        ASSERT_EQ(read->mNumChannels, 4u);
        const double ticks = read->mTicksPerSecond > 0 ? read->mTicksPerSecond : 1;
        for (unsigned c = 0; c < read->mNumChannels; ++c)
        {
            const aiNodeAnim* channel = read->mChannels[c];
            // A name that is not found gives 4, one past the last index, which the assertion below
            // stops before it reaches the tracks.
            const int node = static_cast<int>(
                std::find_if(std::begin(nodes), std::end(nodes),
                             [&](const char* n) { return channel->mNodeName == aiString(n); }) -
                std::begin(nodes));
            ASSERT_LT(node, 4) << channel->mNodeName.C_Str();
            const fixture::Track& track = animation.tracks[node];
            ASSERT_EQ(channel->mNumPositionKeys, animation.keyFrames.size());
            ASSERT_EQ(channel->mNumRotationKeys, animation.keyFrames.size());
            for (std::size_t k = 0; k < animation.keyFrames.size(); ++k)
            {
                const std::string where =
                    animation.name + " " + nodes[node] + " keyframe " + std::to_string(k);
                const double seconds = animation.keyFrames[k].value / 1000.0;
                EXPECT_NEAR(channel->mPositionKeys[k].mTime / ticks, seconds, 1e-6) << where;
                EXPECT_NEAR(channel->mRotationKeys[k].mTime / ticks, seconds, 1e-6) << where;
                const fixture::V3& p = track.transforms[k].position;
                ExpectNear(channel->mPositionKeys[k].mValue, {p.x, p.y, p.z}, 1e-6f, where);
                const aiQuaternion& q = channel->mRotationKeys[k].mValue;
                const aiQuaternion e = Expected(track.transforms[k].rotation);
                // Two unit quaternions describe the same rotation when their dot product is 1 or
                // -1, so the absolute value accepts either sign.
                const float dot = q.x * e.x + q.y * e.y + q.z * e.z + q.w * e.w;
                EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-6f) << where;
                // Of q and -q, the key nearer the one before: every viewer turns the short way.
                if (k > 0)
                {
                    const aiQuaternion& before = channel->mRotationKeys[k - 1].mValue;
                    EXPECT_GE(q.x * before.x + q.y * before.y + q.z * before.z + q.w * before.w, 0)
                        << where;
                }
            }
        }
    }
}

// Fills in only the count and the times, which have to agree in length; the animation has no
// tracks.
AbcAnimation AnimationAt(const std::vector<std::uint32_t>& values)
{
    AbcAnimation animation;
    animation.keyFrameCount = static_cast<std::uint32_t>(values.size());
    animation.keyFrames.resize(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        animation.keyFrames[k].value = values[k];
    return animation;
}

// Pairs file times in milliseconds with the expected seconds; adjusted says whether any of them
// had to be moved.
struct TimesCase
{
    std::vector<std::uint32_t> values;
    std::vector<double> seconds;
    bool adjusted;
};

TEST(AnimatedExport, KeyFrameTimesAreMillisecondsMadeToIncrease)
{
    // A time not later than the one before moves to 1 ms after it, and later ones are judged
    // against the moved time. In {10, 11, 11, 12} the second 11 becomes 12, which pushes the final
    // 12 to 13; in {100, 50, 300} only the 50 moves, to 101.
    const TimesCase cases[] = {
        {{0, 100, 250}, {0, 0.1, 0.25}, false},
        {{5}, {0.005}, false},
        {{0, 0, 0}, {0, 0.001, 0.002}, true},
        {{100, 50, 300}, {0.1, 0.101, 0.3}, true},
        {{10, 11, 11, 12}, {0.01, 0.011, 0.012, 0.013}, true},
    };
    for (const TimesCase& c : cases)
    {
        // Reset for each case, so that a true left by an earlier one cannot pass for this one's
        // answer.
        bool adjusted = false;
        const std::vector<double> seconds = KeyFrameSeconds(AnimationAt(c.values), adjusted);
        EXPECT_EQ(adjusted, c.adjusted) << c.values.size() << " keyframes from " << c.values[0];
        ASSERT_EQ(seconds.size(), c.seconds.size());
        for (std::size_t k = 0; k < seconds.size(); ++k)
            EXPECT_NEAR(seconds[k], c.seconds[k], 1e-7) << k;
    }
}

TEST(AnimatedExport, TimesFarFromZeroStillIncreaseInSinglePrecision)
{
    bool adjusted = false;
    // Near 4,000,000 seconds neighbouring floats are 0.25 apart, so steps of 1 ms would all round
    // to the same value. The times increase as integers and yet must be adjusted to stay distinct
    // as floats.
    const std::vector<double> seconds =
        KeyFrameSeconds(AnimationAt({4000000000u, 4000000001u, 4000000002u}), adjusted);
    EXPECT_TRUE(adjusted);
    ASSERT_EQ(seconds.size(), 3u);
    EXPECT_LT(static_cast<float>(seconds[0]), static_cast<float>(seconds[1]));
    EXPECT_LT(static_cast<float>(seconds[1]), static_cast<float>(seconds[2]));
}

TEST(AnimatedExport, AWriteCutShortLeavesNoFile)
{
    const fixture::Model model = TurnedHierarchy();
    // Written and loaded before the fork, so that the size limit set in the child strikes the
    // export alone.
    const LoadedInput input = LoadInput(animated_fixture::WriteModel(model, "cut-short.abc"));
    const std::string path = CTempFolder("animated-cut-short") + "/cut-short.glb";
    // In a child, whose files may not grow past 64 bytes: the file opens, its writes fail.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // By default this signal ends the process when a write passes the limit; ignored, it lets
        // the write return an error that the export can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        Warnings warnings;
        const ExportResult result =
            animated_fixture::ExportLoaded(input, path, *FindExportFormat("glb"), {}, warnings);
        // Leaves without running exit handlers or flushing buffers inherited from the parent,
        // which would repeat the test output. The exit code is the child's only word to the
        // parent: 0 for the expected status, 1 for any other.
        _exit(result.status == ExportResult::kCannotWrite ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a child
    // killed by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure is reported";
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
