// The animated export to COLLADA and binary FBX, read back by the export library's importer: the
// skin's bones, weights and offset matrices and the animations of the later versions, the rigid
// node tree and its motion of version 6; and the key strings in the glTF animations' extras.
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"
#include "tests/tools/abcimport/animated/SkinnedFixtures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace
{

using animated_fixture::ExportAnimatedModel;
using animated_fixture::TurnedHierarchy;
using skinned_fixture::ExportSkinnedModel;

// Exports fixture models and checks what comes back from the written files. The SkinnedScene and
// RigidScene tests run once for binary FBX and once for COLLADA: they export, open the file
// through ReadBack and walk the meshes, bones and animations. ReadBack's importer owns the scene,
// so it is declared first and must outlive the pointers taken from it; the scene is null when
// reading fails. The KeyStrings tests search the glTF's JSON text directly, after Compact has
// taken out the blanks between tokens.
struct ReadBack
{
    Assimp::Importer importer;
    const aiScene* scene;
    explicit ReadBack(const std::string& path) : scene(importer.ReadFile(path, 0)) {}
};

// Multiplies each ancestor on the left up to the root, which gives the node's rest transform in
// the scene's space.
aiMatrix4x4 Global(const aiNode* node)
{
    aiMatrix4x4 matrix = node->mTransformation;
    for (const aiNode* up = node->mParent; up; up = up->mParent)
        matrix = up->mTransformation * matrix;
    return matrix;
}

// The length is compared first: with a shorter `text` the unsigned subtraction would wrap and
// `compare` would throw.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The animation whose name is `name`, or ends in "_name" (the COLLADA reader prefixes the first
// animation's name).
const aiAnimation* AnimationNamed(const aiScene& scene, const std::string& name)
{
    for (unsigned a = 0; a < scene.mNumAnimations; ++a)
    {
        const std::string read = scene.mAnimations[a]->mName.C_Str();
        // The underscore is part of the ending, so "Wave" is found in "x_Wave" but not in
        // "MyWave". The first match is returned.
        if (read == name || EndsWith(read, "_" + name))
            return scene.mAnimations[a];
    }
    return nullptr;
}

class SkinnedScene : public testing::TestWithParam<const char*>
{
};

TEST_P(SkinnedScene, CarriesTheSkeletonTheWeightsAndTheAnimations)
{
    // As a std::string the parameter is compared by its text below; two const char* would be
    // compared by address.
    const std::string extension = GetParam();
    const auto exported =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "skinned-scene", 0, {}, extension);
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    if (extension == "fbx")
    {
        // A binary FBX file starts with these 18 characters, so this tells it from the text form
        // of the format.
        EXPECT_EQ(tooltest::ReadFile(exported.path).substr(0, 18), "Kaydara FBX Binary");
    }

    ReadBack read(exported.path);
    ASSERT_NE(read.scene, nullptr) << read.importer.GetErrorString();
    // Sets are used because the same bone may appear in several meshes; each name then counts
    // once.
    std::set<std::string> nodeNames;
    for (const AbcPiecesNode& node : exported.model->m_nodes)
        nodeNames.insert(node.name.text.GetString());

    std::set<std::string> boneNames;
    ASSERT_EQ(read.scene->mNumMeshes, 3u);
    for (unsigned m = 0; m < read.scene->mNumMeshes; ++m)
    {
        const aiMesh& mesh = *read.scene->mMeshes[m];
        // Only vertices that some bone names get an entry here. A vertex without a weight is
        // therefore missed by the loop over the sums and caught by comparing the map's size with
        // the vertex count.
        std::map<unsigned, float> sums;
        for (unsigned b = 0; b < mesh.mNumBones; ++b)
        {
            const aiBone& bone = *mesh.mBones[b];
            boneNames.insert(bone.mName.C_Str());
            for (unsigned w = 0; w < bone.mNumWeights; ++w)
                sums[bone.mWeights[w].mVertexId] += bone.mWeights[w].mWeight;
            // At rest the offset matrix undoes its node's place.
            const aiNode* node = read.scene->mRootNode->FindNode(bone.mName);
            ASSERT_NE(node, nullptr) << bone.mName.C_Str();
            // The product is compared with the identity, entry by entry: 1 on the diagonal and 0
            // elsewhere.
            const aiMatrix4x4 rest = bone.mOffsetMatrix * Global(node);
            for (unsigned r = 0; r < 4; ++r)
                for (unsigned c = 0; c < 4; ++c)
                    EXPECT_NEAR(rest[r][c], r == c ? 1 : 0, 1e-3) << bone.mName.C_Str();
        }
        EXPECT_EQ(sums.size(), mesh.mNumVertices) << mesh.mName.C_Str();
        for (const auto& [vertex, sum] : sums)
            EXPECT_NEAR(sum, 1, 1e-4) << mesh.mName.C_Str() << " vertex " << vertex;
    }
    // Every node of the sample moves a vertex.
    EXPECT_EQ(boneNames, nodeNames);

    // Each row is a name, the number of keys and the length in seconds: Idle has 2 keys over 0.5
    // s, Wave 3 keys over 0.6 s.
    for (const auto& [name, keys, seconds] :
         {std::tuple{"Idle", 2u, 0.5}, std::tuple{"Wave", 3u, 0.6}})
    {
        const aiAnimation* animation = AnimationNamed(*read.scene, name);
        ASSERT_NE(animation, nullptr) << name;
        // Each node has a channel in both animations, whether or not the animation moves it.
        EXPECT_EQ(animation->mNumChannels, nodeNames.size()) << name;
        // The COLLADA reader merges the key times of all animations into each.
        if (extension != "fbx")
            continue;
        // The duration is in ticks, and the division turns it into seconds whatever tick rate the
        // reader chose.
        EXPECT_NEAR(animation->mDuration / animation->mTicksPerSecond, seconds, 1e-3) << name;
        for (unsigned c = 0; c < animation->mNumChannels; ++c)
        {
            EXPECT_EQ(animation->mChannels[c]->mNumPositionKeys, keys) << name;
            EXPECT_EQ(animation->mChannels[c]->mNumRotationKeys, keys) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SkinnedScene, testing::Values("fbx", "dae"));

class RigidScene : public testing::TestWithParam<const char*>
{
};

TEST_P(RigidScene, CarriesTheNodeTreeAndItsMotion)
{
    const std::string extension = GetParam();
    const auto exported = ExportAnimatedModel(TurnedHierarchy(), "rigid-scene", {}, extension);
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    if (extension == "fbx")
    {
        EXPECT_EQ(tooltest::ReadFile(exported.path).substr(0, 18), "Kaydara FBX Binary");
    }
    ReadBack read(exported.path);
    ASSERT_NE(read.scene, nullptr) << read.importer.GetErrorString();
    // The node is looked up by name and only its direct parent is checked, so nodes that a reader
    // adds above the tree do no harm.
    const aiNode* hand = read.scene->mRootNode->FindNode("hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->mParent, nullptr);
    EXPECT_STREQ(hand->mParent->mName.C_Str(), "arm");
    EXPECT_GT(hand->mNumMeshes, 0u);
    // Version 6 motion moves whole nodes. A mesh with bones here would mean that a skin had been
    // written for it.
    for (unsigned m = 0; m < read.scene->mNumMeshes; ++m)
        EXPECT_EQ(read.scene->mMeshes[m]->mNumBones, 0u);
    const aiAnimation* swing = AnimationNamed(*read.scene, "swing");
    ASSERT_NE(swing, nullptr);
    // The library's FBX reader leaves out this animation of one key at 0 ms, which the file holds
    // (it finds "no transformation key frames" in it); its COLLADA reader keeps it.
    if (extension == "dae")
    {
        EXPECT_NE(AnimationNamed(*read.scene, "still"), nullptr);
    }
    EXPECT_EQ(swing->mNumChannels, 4u);
    if (extension == "fbx")
    {
        EXPECT_NEAR(swing->mDuration / swing->mTicksPerSecond, 0.1, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RigidScene, testing::Values("fbx", "dae"));

// The JSON without the blanks between its tokens.
std::string Compact(const std::string& json)
{
    // Blanks inside strings must stay, since the tests search for texts such as "cmd msg wave";
    // `inString` tells the two kinds apart.
    std::string compact;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i)
    {
        const char c = json[i];
        // A backslash and the character after it are copied as a pair. Otherwise the quote in
        // \"step\" would seem to end the string, and blanks would be kept and dropped the wrong
        // way round from there on.
        if (inString && c == '\\' && i + 1 < json.size())
        {
            compact += c;
            compact += json[++i];
            continue;
        }
        if (c == '"')
            inString = !inString;
        // Only spaces and line feeds are dropped; a tab or a carriage return outside a string
        // would stay.
        if (inString || (c != ' ' && c != '\n'))
            compact += c;
    }
    return compact;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(KeyStrings, GoInTheExtrasOfTheLaterVersionsAnimations)
{
    const auto exported =
        ExportSkinnedModel(fixture::pieces::PiecesSampleModel(), "key-strings", 0, {}, "gltf");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    const std::string json = Compact(tooltest::ReadFile(exported.path));
    // The pattern spans the whole extras object with its closing brackets, so it also fails if the
    // animation carries a second string. Times are in seconds.
    EXPECT_NE(json.find(R"("extras":{"keyStrings":[{"time":0.5,"text":"FOOTSTEP_KEY 1"}]})"),
              std::string::npos)
        << json;
    // Wave's middle key stands at 300 ms, hence 0.3.
    EXPECT_NE(json.find(R"("extras":{"keyStrings":[{"time":0.3,"text":"cmd msg wave"}]})"),
              std::string::npos);
}

TEST(KeyStrings, GoInTheExtrasOfVersion6sAnimationsOnlyWhereAKeyHasOne)
{
    fixture::Model model = TurnedHierarchy();
    // The quotes in the text check the escaping: in the JSON they must appear as \", which is what
    // the raw pattern below looks for.
    model.animations[0].keyFrames[1].text = "sound \"step\"";
    const auto exported = ExportAnimatedModel(model, "key-strings-6", {}, "gltf");
    ASSERT_EQ(exported.result.status, ExportResult::kWritten) << exported.result.message;
    const std::string json = Compact(tooltest::ReadFile(exported.path));
    EXPECT_NE(json.find(R"("keyStrings":[{"time":0.04,"text":"sound \"step\""}])"),
              std::string::npos)
        << json;
    // "still" has no string: no extras.
    EXPECT_EQ(Occurrences(json, "keyStrings"), 1u);
}

} // namespace
