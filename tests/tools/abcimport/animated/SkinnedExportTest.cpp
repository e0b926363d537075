// The skinned export of a later-version model read back by the export library's glTF importer,
// an independent reader: every node a joint, weights that sum to 1, a rest pose that stands where
// the static import puts the model, the left side at +x, sockets on their nodes, the animations
// at their keys' times, and the level of detail chosen.
#include "convert/SkinWeights.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/tools/abcimport/animated/SkinnedFixtures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using skinned_fixture::ExportSkinnedModel;
using skinned_fixture::SkinnedExported;

// The file as the export library reads it, and its node of a name.
struct ReadBack
{
    // Members are initialised in the order they are declared, and `scene` is read through
    // `importer`, so this order must stay. The importer also owns the scene: pointers taken from
    // it end with this object.
    Assimp::Importer importer;
    const aiScene* scene;
    explicit ReadBack(const std::string& path) : scene(importer.ReadFile(path, 0)) {}
    // Returns null for a name that is not in the tree. It reads `scene` unchecked, so the tests
    // assert that the scene is not null before they call it.
    const aiNode* Node(const char* name) const { return scene->mRootNode->FindNode(name); }
};

// The transform of a node in the scene's space at rest: each ancestor multiplies on the left, up
// to the root.
aiMatrix4x4 Global(const aiNode* node)
{
    aiMatrix4x4 matrix = node->mTransformation;
    for (const aiNode* up = node->mParent; up; up = up->mParent)
        matrix = up->mTransformation * matrix;
    return matrix;
}

// The static mesh of the glTF mesh `m`: glTF holds the pieces that have triangles, in order.
const HostMesh* HostMeshOf(const HostModel& host, unsigned m)
{
    for (const HostMesh& mesh : host.meshes)
        if (!mesh.triangles.empty() && m-- == 0)
            return &mesh;
    return nullptr;
}

// Each vertex skinned by the joints at rest, next to the static import's corner of the same face.
void ExpectRestPoseIsStatic(const SkinnedExported& exported, std::size_t expectedMeshes)
{
    ReadBack read(exported.path);
    ASSERT_NE(read.scene, nullptr);
    const HostModel& host = msHost_View(exported.host.get());
    ASSERT_EQ(read.scene->mNumMeshes, expectedMeshes);
    for (unsigned m = 0; m < read.scene->mNumMeshes; ++m)
    {
        const aiMesh* mesh = read.scene->mMeshes[m];
        const HostMesh* staticMesh = HostMeshOf(host, m);
        ASSERT_NE(staticMesh, nullptr) << mesh->mName.C_Str();
        // The faces are compared by their index below, so both meshes need the same number of
        // them.
        ASSERT_EQ(mesh->mNumFaces, staticMesh->triangles.size());
        // Each mesh lists all the model's nodes as bones, including those without a weight in it.
        EXPECT_EQ(mesh->mNumBones, exported.model->m_nodes.size());
        // Positions and weight sums both start at zero and grow bone by bone; a vertex that no
        // bone names keeps a sum of 0 and fails the check on the sums.
        std::vector<aiVector3D> skinned(mesh->mNumVertices);
        std::vector<float> sums(mesh->mNumVertices, 0);
        for (unsigned b = 0; b < mesh->mNumBones; ++b)
        {
            const aiBone* bone = mesh->mBones[b];
            const aiNode* joint = read.Node(bone->mName.C_Str());
            ASSERT_NE(joint, nullptr) << bone->mName.C_Str();
            // At rest the joint's place and its offset matrix should cancel out, which leaves the
            // vertex where the mesh stores it. An error in either matrix moves the vertex.
            const aiMatrix4x4 skin = Global(joint) * bone->mOffsetMatrix;
            for (unsigned w = 0; w < bone->mNumWeights; ++w)
            {
                const aiVertexWeight& weight = bone->mWeights[w];
                skinned[weight.mVertexId] +=
                    weight.mWeight * (skin * mesh->mVertices[weight.mVertexId]);
                sums[weight.mVertexId] += weight.mWeight;
            }
        }
        for (const float sum : sums)
            EXPECT_NEAR(sum, 1, 1e-6);
        // The two models may number their vertices differently, so positions are compared through
        // face and corner. That also ties down the order of the faces and of the corners within
        // each.
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
            for (int c = 0; c < 3; ++c)
            {
                const aiVector3D& actual = skinned[mesh->mFaces[f].mIndices[c]];
                const auto& expected =
                    staticMesh->vertices[staticMesh->triangles[f].vertexIndices[c]].position;
                // The tolerance grows with the coordinate but never falls below 0.0001: at 46 it
                // is 0.0046.
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_NEAR(actual[axis], expected[axis],
                                1e-4 * std::max(1.0f, std::fabs(expected[axis])))
                        << mesh->mName.C_Str() << " face " << f << " corner " << c;
            }
    }
}

TEST(SkinnedExport, RestPoseStandsWhereTheStaticImportPutsIt)
{
    const SkinnedExported exported =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "sample");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    // The untouched sample needs no mending, so a warning here would be a false one.
    EXPECT_TRUE(exported.warnings.empty());
    ExpectRestPoseIsStatic(exported, 3);
}

TEST(SkinnedExport, TurnedBindMatricesStillGiveTheStaticRestPose)
{
    // With the binds turned, the rests hold rotations about all three axes, so a wrong order of
    // multiplication that plain offsets would hide shows up here.
    const SkinnedExported exported = ExportSkinnedModel(skinned_fixture::TurnedBinds(), "turned");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    ExpectRestPoseIsStatic(exported, 3);
}

TEST(SkinnedExport, MendedWeightsStillSumToOneAndStayAtRest)
{
    const SkinnedExported exported = ExportSkinnedModel(skinned_fixture::MendedSample(), "mended");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    ExpectRestPoseIsStatic(exported, 3);
    // Looks for an equal warning anywhere in the list, so the order in which warnings are given
    // does not matter.
    const auto has = [&](const ::Warning& warning)
    {
        return std::find(exported.warnings.begin(), exported.warnings.end(), warning) !=
               exported.warnings.end();
    };
    EXPECT_TRUE(has({WarningKind::WeightsCut, {}, 0, 1}));
    EXPECT_TRUE(has({WarningKind::VerticesWithoutBias, {}, 0, 1}));
    // Only the kind is checked here; the details of this warning are left open.
    EXPECT_TRUE(std::any_of(exported.warnings.begin(), exported.warnings.end(),
                            [](const ::Warning& w)
                            { return w.kind == WarningKind::ClipTimesAdjusted; }));
    // The model already has a node called "torso_node", so the skin part of that name is written
    // as "torso_node_2" to keep the names distinct.
    EXPECT_TRUE(has({WarningKind::SkinPartRenamed, "torso_node", 0, 0, "torso_node_2"}));
}

TEST(SkinnedExport, LeftNodesStandAtPlusXAndSocketsHangOnTheirNodes)
{
    const SkinnedExported exported =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "sides");
    ReadBack read(exported.path);
    ASSERT_NE(read.scene, nullptr);
    const aiNode* left = read.Node("Left_arm_node");
    const aiNode* right = read.Node("Right_arm_node");
    ASSERT_TRUE(left && right);
    // In this matrix a4, b4 and c4 are the x, y and z of the translation. The two arms must stand
    // at opposite x, which fails if the export leaves out the mirroring or does it twice.
    EXPECT_NEAR(Global(left).a4, 12, 1e-5);
    EXPECT_NEAR(Global(right).a4, -12, 1e-5);
    const aiNode* hand = read.Node("RightHand");
    ASSERT_NE(hand, nullptr);
    // The socket has to be a direct child of the arm's node so that it follows the arm in each
    // animation.
    EXPECT_EQ(hand->mParent, right);
    // A socket is only a place: its node draws nothing.
    EXPECT_EQ(hand->mNumMeshes, 0u);
    // The socket is expected 24 below a height of 46, at 22, and with the same x as its arm.
    EXPECT_NEAR(Global(hand).b4, 46 - 24, 1e-5);
    EXPECT_NEAR(Global(hand).a4, -12, 1e-5);
}

TEST(SkinnedExport, AnimationsKeepTheirKeyTimesAndTurnArmsTheMirroredWay)
{
    const SkinnedExported exported =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "clips");
    ReadBack read(exported.path);
    ASSERT_NE(read.scene, nullptr);
    ASSERT_EQ(read.scene->mNumAnimations, 2u);
    // The animations keep the file's order, Idle and then Wave.
    const aiAnimation* wave = read.scene->mAnimations[1];
    EXPECT_STREQ(wave->mName.C_Str(), "Wave");
    // Each node has a channel, so the loop below should find the arm's; it searches by name and
    // does not rely on the order of the channels.
    ASSERT_EQ(wave->mNumChannels, exported.model->m_nodes.size());
    const aiNodeAnim* arm = nullptr;
    for (unsigned c = 0; c < wave->mNumChannels; ++c)
        if (std::string(wave->mChannels[c]->mNodeName.C_Str()) == "Left_arm_node")
            arm = wave->mChannels[c];
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->mNumRotationKeys, 3u);
    // The viewer's ticks are milliseconds: the file's own times.
    EXPECT_NEAR(arm->mRotationKeys[1].mTime * 1000 / wave->mTicksPerSecond, 300, 1e-3);
    EXPECT_NEAR(arm->mRotationKeys[2].mTime * 1000 / wave->mTicksPerSecond, 600, 1e-3);
    // A turn about x keeps its x term in the mirror; the stored -1.2 rad swing is sin(-0.6).
    const aiQuaternion q = arm->mRotationKeys[1].mValue;
    // A quaternion holds half the angle: -1.2 / 2 = -0.6 gives x near -0.565 and w near 0.825. The
    // test fixes the signs as well, although q and -q are the same turn.
    EXPECT_NEAR(q.x, std::sin(-0.6f), 1e-6);
    EXPECT_NEAR(q.w, std::cos(-0.6f), 1e-6);
    ASSERT_EQ(arm->mNumPositionKeys, 3u);
    // Position keys are relative to the parent node, unlike the global places that the test of the
    // sides reads.
    EXPECT_NEAR(arm->mPositionKeys[0].mValue.x, 12, 1e-6);
    EXPECT_NEAR(arm->mPositionKeys[0].mValue.y, 16, 1e-6);
}

TEST(SkinnedExport, ChosenLevelOfDetailIsWritten)
{
    // The last argument chooses level 1; the other tests leave it out or pass 0.
    const SkinnedExported exported =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "coarse", 1);
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    // This also shows that the static model was made at the same level, because the face counts of
    // the two are compared.
    ExpectRestPoseIsStatic(exported, 3);
    ReadBack read(exported.path);
    ASSERT_NE(read.scene, nullptr);
    // Level 1 holds a pyramid of six triangles per box: the arms' piece has two.
    std::vector<unsigned> faces;
    for (unsigned m = 0; m < read.scene->mNumMeshes; ++m)
        faces.push_back(read.scene->mMeshes[m]->mNumFaces);
    // The order of the pieces counts: the arms come last, with two boxes of 6 triangles, 12 in
    // all.
    EXPECT_EQ(faces, (std::vector<unsigned>{6, 6, 12}));
}

TEST(SkinnedExport, ChosenAnimationAloneAndAMissingOneNamed)
{
    ExportOptions options;
    options.animations = {"Wave"};
    const SkinnedExported one =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "one", 0, options);
    ASSERT_EQ(one.result.status, ExportResult::kWritten);
    ReadBack read(one.path);
    ASSERT_NE(read.scene, nullptr);
    ASSERT_EQ(read.scene->mNumAnimations, 1u);
    EXPECT_STREQ(read.scene->mAnimations[0]->mName.C_Str(), "Wave");

    // A name that is not in the file makes the export fail instead of being passed over, and the
    // message lists the names that could be chosen.
    options.animations = {"Run"};
    const SkinnedExported missing =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "missing", 0, options);
    EXPECT_EQ(missing.result.status, ExportResult::kModelNotExportable);
    EXPECT_EQ(missing.result.message,
              "the file has no animation named \"Run\" (it has: Idle, Wave)");
}

TEST(SkinnedExport, NonFiniteBindMatrixIsRefusedByNode)
{
    fixture::pieces::Model model = fixture::pieces::PiecesSampleModel();
    // One bad value among the matrix's sixteen is enough. The node changed here is the one that
    // the message must name.
    model.root.children[0].children[0].bind[3] = NAN;
    const SkinnedExported exported = ExportSkinnedModel(model, "nan");
    EXPECT_EQ(exported.result.status, ExportResult::kModelNotExportable);
    EXPECT_EQ(exported.result.message,
              "the bind matrix of node \"head_node\" holds a value that is not a finite number");
}

// Every bind value is finite, but what the export works out from them is past the float's range:
// the rest of a node, or the inverse bind of the root.
TEST(SkinnedExport, RestOrInverseBindPastTheFloatRangeIsRefusedByNode)
{
    fixture::pieces::Model distant = fixture::pieces::PiecesSampleModel();
    // Entries 0, 5 and 10 are the diagonal of the 4x4 matrix, here a scale of 0.01. The child's
    // rest is the root's inverse times the child's bind, so its offset becomes 1e38 * 100 = 1e40,
    // beyond the float's largest value of about 3.4e38.
    for (const int d : {0, 5, 10})
        distant.root.bind[d] = 0.01f;
    distant.root.children[0].bind[3] = 1e38f;
    fixture::pieces::Model small = fixture::pieces::PiecesSampleModel();
    // The inverse of a scale of 2e-4 is 5000, and the inverse offset is 1e35 * 5000 = 5e38, again
    // too large. The root's own bind and rest stay finite, so it is the inverse that must be
    // reported.
    for (const int d : {0, 5, 10})
        small.root.bind[d] = 2e-4f;
    small.root.bind[3] = 1e35f;
    const std::pair<fixture::pieces::Model, const char*> cases[] = {
        {distant, "the rest transform of node \"torso_node\", worked out from the bind matrices, "
                  "holds a value that is not a finite number"},
        {small, "the inverse bind matrix of node \"root\" holds a value that is not a finite "
                "number"}};
    // Comparing the full message checks which node is named and also which of the two matrices is
    // blamed.
    for (const auto& [model, message] : cases)
    {
        const SkinnedExported exported = ExportSkinnedModel(model, "overflow");
        EXPECT_EQ(exported.result.status, ExportResult::kModelNotExportable);
        EXPECT_EQ(exported.result.message, message);
    }
}

// The four largest influences, scaled to sum to 1 in single precision.
struct WeightCase
{
    const char* what;
    // Pairs of node and bias in the order in which the vertex stores them; that order decides
    // between equal biases.
    std::vector<std::pair<std::uint32_t, float>> stored;
    // The nodes expected, largest weight first. Unused places hold node 0 with weight 0, so a 0
    // here does not by itself mean that node 0 has influence.
    std::array<std::uint16_t, 4> joints;
    std::array<float, 4> weights;
    // The first is set when influences had to be dropped to keep four, the second when no usable
    // bias was left to scale.
    bool moreThanFour, withoutBias;
};

class FourLargest : public ::testing::TestWithParam<WeightCase>
{
};

TEST_P(FourLargest, KeepsTheLargestSummingToOne)
{
    AbcPiecesVertex vertex;
    // Fills the vertex's own array and moves its count on with each pair, so a case must not store
    // more pairs than that array holds.
    for (const auto& [node, bias] : GetParam().stored)
        vertex.weights[vertex.weightCount++] = {node, {}, bias};
    const SkinWeights out = FourLargestWeights(vertex);
    // The joints must match in order as well, so ties are checked too: in "six", nodes 3 and 6
    // both have 0.2 and the one stored first comes first.
    EXPECT_EQ(out.joints, GetParam().joints);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out.weights[i], GetParam().weights[i], 1e-6) << i;
    // Each weight may be off by a millionth above, but their sum must be 1 to within a few steps
    // of single precision.
    EXPECT_FLOAT_EQ(out.weights[0] + out.weights[1] + out.weights[2] + out.weights[3], 1.0f);
    EXPECT_EQ(out.moreThanFour, GetParam().moreThanFour);
    EXPECT_EQ(out.withoutBias, GetParam().withoutBias);
}

// In "six" the four largest add up to 0.3 + 0.2 + 0.2 + 0.15 = 0.85, and each is divided by that.
// "one node twice" adds 0.25 and 0.25 into a single influence of 0.5. A negative bias and one that
// is not a number are left out, so node 3 gets the full weight. With no bias at all, the first
// stored node, 4, gets a weight of 1 and the flag is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, FourLargest,
    ::testing::Values(
        WeightCase{"one", {{3, 1}}, {3, 0, 0, 0}, {1, 0, 0, 0}, false, false},
        WeightCase{"short of one",
                   {{1, 0.45f}, {2, 0.5f}},
                   {2, 1, 0, 0},
                   {0.5f / 0.95f, 0.45f / 0.95f, 0, 0},
                   false,
                   false},
        WeightCase{"six",
                   {{1, 0.3f}, {2, 0.1f}, {3, 0.2f}, {4, 0.15f}, {5, 0.05f}, {6, 0.2f}},
                   {1, 3, 6, 4},
                   {0.3f / 0.85f, 0.2f / 0.85f, 0.2f / 0.85f, 0.15f / 0.85f},
                   true,
                   false},
        WeightCase{"one node twice",
                   {{2, 0.25f}, {1, 0.5f}, {2, 0.25f}},
                   {2, 1, 0, 0},
                   {0.5f, 0.5f, 0, 0},
                   false,
                   false},
        WeightCase{"negative and not a number",
                   {{1, -0.5f}, {2, NAN}, {3, 0.5f}},
                   {3, 0, 0, 0},
                   {1, 0, 0, 0},
                   false,
                   false},
        WeightCase{"no bias", {{4, 0}, {2, 0}}, {4, 0, 0, 0}, {1, 0, 0, 0}, false, true}),
    [](const auto& info)
    {
        // The test framework takes only letters, digits and underscores in these names, so "short
        // of one" becomes "short_of_one". The names must also differ from case to case.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
