// Two of the converter's exports of one import checked against each other: the .ms3d of the
// import with joints, read and posed as the modeller's viewer poses it, against the animated glTF
// of the same file posed at the same keys by the export library's reading of it.
#include "modellib/HostModel.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/Ms3dFile.h"
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"
#include "tests/tools/abcimport/animated/SkinnedFixtures.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/export/Ms3dWriter.h"
#include "tools/abcimport/load/LoadedInput.h"
#include "words/ImportRefusal.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{

// Poses the .ms3d and the binary glTF made from one loaded input at the same keys and compares
// them corner by corner. PoseOfKey and Global give the glTF's node matrices at a key, FrameOf
// finds the .ms3d frame of that key, and ExpectSamePose compares the positions. Vertices may be
// numbered differently in the two files, so corners are matched through the faces, which must come
// in the same order in both. A last test reads the .ms3d back against the host model it was
// written from.
struct Imported
{
    LoadedInput input;
    ms3d::File file;
    std::string gltf;
};

// Locals of the nodes that the animation moves, at one of its keys; the others keep their rest.
using Locals = std::map<std::string, aiMatrix4x4>;

// One key index serves the rotation and the position of each channel, so every channel must have
// more than `key` keys of both kinds. The callers take the count from the first channel.
Locals PoseOfKey(const aiScene* scene, unsigned animation, unsigned key)
{
    Locals locals;
    const aiAnimation* clip = scene->mAnimations[animation];
    for (unsigned c = 0; c < clip->mNumChannels; ++c)
    {
        const aiNodeAnim* channel = clip->mChannels[c];
        const aiNode* node = scene->mRootNode->FindNode(channel->mNodeName);
        aiVector3D scale, position;
        aiQuaternion rotation;
        // Only the scale is used from the rest transform; rotation and position come from the key.
        node->mTransformation.Decompose(scale, rotation, position);
        locals[channel->mNodeName.C_Str()] = aiMatrix4x4(scale, channel->mRotationKeys[key].mValue,
                                                         channel->mPositionKeys[key].mValue);
    }
    return locals;
}

// Starts from the identity and multiplies each ancestor on the left, so the result is root * ... *
// parent * node. A node missing from `locals` adds its rest transform, and an empty map gives the
// rest place.
aiMatrix4x4 Global(const aiNode* node, const Locals& locals)
{
    aiMatrix4x4 matrix;
    for (const aiNode* at = node; at; at = at->mParent)
    {
        const auto found = locals.find(at->mName.C_Str());
        matrix = (found != locals.end() ? found->second : at->mTransformation) * matrix;
    }
    return matrix;
}

// The .ms3d's frame of the animation's key: every joint holds every key of the timeline in order.
double FrameOf(const ms3d::File& file, const aiScene* scene, unsigned animation, unsigned key)
{
    // Skips the keys of the earlier animations. With Idle's 2 keys before Wave, key 1 of Wave is
    // index 2 + 1 = 3 in the joint's list.
    std::size_t index = key;
    for (unsigned a = 0; a < animation; ++a)
        index += scene->mAnimations[a]->mChannels[0]->mNumRotationKeys;
    // Key times are in seconds, so the product with the frame rate is a frame. `at` throws if the
    // timeline holds fewer keys than the glTF, which fails the test instead of reading past the
    // end.
    return file.joints.at(0).rotationKeys.at(index).time * file.fps;
}

// Each corner of glTF mesh `m`, posed, next to the same corner of the .ms3d group of its faces.
void ExpectSamePose(const ms3d::File& file, const ms3d::Group& group, const aiMesh* mesh,
                    const std::vector<aiVector3D>& posed, double frame)
{
    // Both vectors are indexed by the vertex number of the whole file, not by a number within the
    // group.
    const std::vector<ms3d::Vec3> pose = ms3d::PoseAt(file, frame);
    const std::vector<double> spread = ms3d::InfluenceSpread(file, frame);
    // A failed ASSERT here leaves only this function; the calling loop goes on to the next mesh.
    ASSERT_EQ(mesh->mNumFaces, group.triangles.size()) << group.name;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f)
        for (unsigned c = 0; c < 3; ++c)
        {
            // The group lists triangle numbers, the triangle lists vertex numbers. Face f and
            // corner c are the only link to the glTF vertex, which has its own numbering.
            const std::uint16_t v = file.triangles[group.triangles[f]].vertices[c];
            const aiVector3D& expected = posed[mesh->mFaces[f].mIndices[c]];
            // The tolerance is a thousandth of the coordinate, at least 0.001, plus a hundredth of
            // the vertex's influence spread, since the .ms3d holds weights as whole hundredths.
            // For a coordinate of 46 and a spread of 12 it is 0.046 + 0.12 = 0.166.
            for (unsigned a = 0; a < 3; ++a)
                EXPECT_NEAR(pose[v][a], expected[a],
                            1e-3 * std::max(1.0f, std::fabs(expected[a])) + 0.01 * spread[v])
                    << group.name << " face " << f << " corner " << c << " frame " << frame;
        }
}

// Groups that hold triangles, in order: glTF holds only those meshes.
std::vector<const ms3d::Group*> GroupsWithTriangles(const ms3d::File& file)
{
    std::vector<const ms3d::Group*> out;
    for (const ms3d::Group& group : file.groups)
        if (!group.triangles.empty())
            out.push_back(&group);
    return out;
}

// Writes the file to memory and parses those bytes, so the tests compare what a reader gets and
// not the writer's own structures.
ms3d::File Ms3dOf(const LoadedInput& input)
{
    return ms3d::Read(BuildMs3d(msHost_View(input.host.get())).bytes);
}

} // namespace

// The sample as it is, and with its bind matrices turned about a slanted axis so that the rest
// rotations take all three angles.
class Ms3dCrossCheck : public ::testing::TestWithParam<bool>
{
};

TEST_P(Ms3dCrossCheck, SkinnedSampleAtSeveralKeys)
{
    // Neither this request nor the export options below name an animation, so the timeline and the
    // glTF hold the same animations in the same order. FrameOf depends on that.
    const JointRequest request;
    const fixture::pieces::Model model =
        GetParam() ? skinned_fixture::TurnedBinds() : fixture::pieces::PiecesSampleModel();
    const LoadedInput input =
        LoadInput(fixture::WriteTempFile(model.Build(), "cross12.abc"), 0, &request);
    ASSERT_TRUE(input.Imported()) << ImportMessage(input.outcome);
    const ms3d::File file = Ms3dOf(input);
    const std::string gltf = CTempFolder("cross12") + "/cross12.glb";
    Warnings warnings;
    ASSERT_EQ(ExportAnimatedPieces(*PiecesModel(input), 0, input.host.get(), gltf,
                                   *FindExportFormat("glb"), {}, warnings)
                  .status,
              ExportResult::kWritten);

    // The importer owns the scene, so it must live as long as any pointer into the scene is used.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(gltf, 0);
    ASSERT_NE(scene, nullptr);
    const std::vector<const ms3d::Group*> groups = GroupsWithTriangles(file);
    // Mesh m is paired with groups[m] by position alone, so the counts must agree before the loop
    // starts.
    ASSERT_EQ(groups.size(), scene->mNumMeshes);
    // With a second animation, FrameOf also has to add up the keys of an earlier one.
    ASSERT_GE(scene->mNumAnimations, 2u);
    for (unsigned a = 0; a < scene->mNumAnimations; ++a)
        for (unsigned k = 0; k < scene->mAnimations[a]->mChannels[0]->mNumRotationKeys; ++k)
        {
            const Locals locals = PoseOfKey(scene, a, k);
            for (unsigned m = 0; m < scene->mNumMeshes; ++m)
            {
                const aiMesh* mesh = scene->mMeshes[m];
                // The positions start at zero and gather one weighted share from each bone.
                std::vector<aiVector3D> posed(mesh->mNumVertices);
                for (unsigned b = 0; b < mesh->mNumBones; ++b)
                {
                    const aiBone* bone = mesh->mBones[b];
                    // The offset matrix takes a vertex from the mesh's space into the bone's, and
                    // the bone's posed global matrix carries it from there to its place at this
                    // key.
                    const aiMatrix4x4 skin =
                        Global(scene->mRootNode->FindNode(bone->mName), locals) *
                        bone->mOffsetMatrix;
                    // The sum is not divided by the total weight, so weights that do not add up to
                    // 1 show up as a wrong position.
                    for (unsigned w = 0; w < bone->mNumWeights; ++w)
                        posed[bone->mWeights[w].mVertexId] +=
                            bone->mWeights[w].mWeight *
                            (skin * mesh->mVertices[bone->mWeights[w].mVertexId]);
                }
                ExpectSamePose(file, *groups[m], mesh, posed, FrameOf(file, scene, a, k));
            }
        }
}

// Bool() runs the test with false, the sample as stored, and then with true, the turned bind
// matrices.
INSTANTIATE_TEST_SUITE_P(AsStoredAndTurned, Ms3dCrossCheck, ::testing::Bool());

TEST(Ms3dCrossCheckVersion6, NodeTreeAtSeveralKeys)
{
    const JointRequest request;
    const LoadedInput input =
        LoadInput(animated_fixture::WriteModel(animated_fixture::TurnedHierarchy(), "cross6.abc"),
                  0, &request);
    ASSERT_TRUE(input.Imported()) << ImportMessage(input.outcome);
    const ms3d::File file = Ms3dOf(input);
    const std::string gltf = CTempFolder("cross6") + "/cross6.glb";
    Warnings warnings;
    ASSERT_EQ(
        animated_fixture::ExportLoaded(input, gltf, *FindExportFormat("glb"), {}, warnings).status,
        ExportResult::kWritten);

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(gltf, 0);
    ASSERT_NE(scene, nullptr);
    // This model's meshes have no bones to follow, so the test needs the node that holds each
    // mesh. The walk visits the whole tree with `open` as a stack; a mesh held by two nodes would
    // keep the one visited last.
    std::map<unsigned, const aiNode*> holders;
    std::vector<const aiNode*> open = {scene->mRootNode};
    while (!open.empty())
    {
        const aiNode* node = open.back();
        open.pop_back();
        for (unsigned i = 0; i < node->mNumMeshes; ++i)
            holders[node->mMeshes[i]] = node;
        open.insert(open.end(), node->mChildren, node->mChildren + node->mNumChildren);
    }
    ASSERT_GE(scene->mNumAnimations, 1u);
    unsigned checked = 0;
    for (unsigned a = 0; a < scene->mNumAnimations; ++a)
        for (unsigned k = 0; k < scene->mAnimations[a]->mChannels[0]->mNumRotationKeys; ++k)
        {
            const Locals locals = PoseOfKey(scene, a, k);
            for (unsigned m = 0; m < scene->mNumMeshes; ++m)
            {
                const aiMesh* mesh = scene->mMeshes[m];
                const aiNode* holder = holders.at(m);
                const ms3d::Group* group = nullptr;
                // The group may bear the name of the node that holds the mesh or of that node's
                // parent. The loop does not stop at a match, so the last matching group is the one
                // compared.
                for (const ms3d::Group& g : file.groups)
                    if (g.name == holder->mName.C_Str() ||
                        (holder->mParent && g.name == holder->mParent->mName.C_Str()))
                        group = &g;
                ASSERT_NE(group, nullptr) << holder->mName.C_Str();
                // The whole mesh moves with its holder, so one matrix poses all its vertices.
                const aiMatrix4x4 world = Global(holder, locals);
                std::vector<aiVector3D> posed(mesh->mNumVertices);
                for (unsigned v = 0; v < mesh->mNumVertices; ++v)
                    posed[v] = world * mesh->mVertices[v];
                ExpectSamePose(file, *group, mesh, posed, FrameOf(file, scene, a, k));
                ++checked;
            }
        }
    // Without this count, a scene with no keys or no meshes would pass with nothing compared.
    EXPECT_GE(checked, 4u);
}

TEST(Ms3dFile, SampleReadsBackWithJointsParentsFramesAndComment)
{
    const JointRequest request;
    const LoadedInput input = LoadInput(
        fixture::WriteTempFile(fixture::pieces::PiecesSampleModel().Build(), "back12.abc"), 0,
        &request);
    ASSERT_TRUE(input.Imported()) << ImportMessage(input.outcome);
    const HostModel& host = msHost_View(input.host.get());
    const ms3d::File file = Ms3dOf(input);
    EXPECT_EQ(file.fps, 30);
    EXPECT_EQ(file.totalFrames, host.totalFrames);
    // The sizes are asserted because the loop below indexes both lists with j; the joints must
    // also keep the order of the host's bones.
    ASSERT_EQ(file.joints.size(), host.bones.size());
    for (std::size_t j = 0; j < file.joints.size(); ++j)
    {
        EXPECT_EQ(file.joints[j].name, host.bones[j].name);
        EXPECT_EQ(file.joints[j].parent, host.bones[j].parentName);
        ASSERT_EQ(file.joints[j].positionKeys.size(), host.bones[j].positionKeys.size());
        // The file stores seconds and the host stores frames: frame 15 is written as 0.5 and comes
        // back as 0.5 * 30 = 15. The float comparison leaves room for the rounding of a value such
        // as 1/30.
        for (std::size_t k = 0; k < file.joints[j].positionKeys.size(); ++k)
            EXPECT_FLOAT_EQ(file.joints[j].positionKeys[k].time * 30,
                            host.bones[j].positionKeys[k].frame);
    }
    EXPECT_TRUE(file.hasComment);
    EXPECT_EQ(file.comment, host.comment);
    EXPECT_EQ(file.vertexExtraVersion, 2);
    EXPECT_TRUE(file.hasJointExtra);
    EXPECT_TRUE(file.hasModelExtra);
    // The .ms3d has one vertex list for all its groups, so its size is the sum over the host's
    // meshes.
    std::size_t vertices = 0;
    for (const HostMesh& mesh : host.meshes)
        vertices += mesh.vertices.size();
    EXPECT_EQ(file.vertices.size(), vertices);
}
