// abcimport's --scale, read back by the export library (every length times the factor, normals
// and rotations as they were), and --lod in a batch, which takes a file's coarsest level when it
// lacks the one asked for.
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Missing parent folders are made first, because an ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the bytes are on disk before abcimport is
// started on the file.
void Put(const fs::path& path, const fixture::Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The tolerance is absolute and applies to each component. The checks are non-fatal, so one run
// reports each vector that is off, labelled by what.
void ExpectNear(const aiVector3D& a, const aiVector3D& b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// aiMatrix4x4 keeps its translation in the fourth column, so the last element of rows a, b and c
// is the offset.
aiVector3D Translation(const aiMatrix4x4& m)
{
    return {m.a4, m.b4, m.c4};
}

// Compares the upper-left 3x3, which would also show a scale in the matrix: a factor put on a node
// as scale gives 2.5 where the plain file has 1, and fails here.
void ExpectSameRotation(const aiMatrix4x4& a, const aiMatrix4x4& b, const std::string& what)
{
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 3; ++c)
            EXPECT_NEAR(a[r][c], b[r][c], 1e-5f) << what;
}

// Walks both trees in step, pairing children by index, so the child counts are asserted before
// either array is indexed. A failed assertion leaves this call only; the caller goes on to the
// next sibling.
void ExpectScaledNodes(const aiNode* plain, const aiNode* scaled, float factor)
{
    const std::string name = plain->mName.C_Str();
    // Only the offset from the parent takes the factor: at 2.5, a node at (2, 0, 0) must be found
    // at (5, 0, 0).
    ExpectNear(Translation(plain->mTransformation) * factor, Translation(scaled->mTransformation),
               name);
    ExpectSameRotation(plain->mTransformation, scaled->mTransformation, name);
    ASSERT_EQ(plain->mNumChildren, scaled->mNumChildren) << name;
    for (unsigned c = 0; c < plain->mNumChildren; ++c)
        ExpectScaledNodes(plain->mChildren[c], scaled->mChildren[c], factor);
}

// The name becomes the test's suffix and so must be unique, while the extension, which picks the
// output format, may repeat.
struct ScaleCase
{
    const char* name;
    const char* extension;
    bool animated;
};

class ScaleTool : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(ScaleTool, ScalesLengthsAndKeepsNormalsAndRotations)
{
    // Must stay equal to the text given to --scale below, since the expected values are worked out
    // from this constant.
    constexpr float kFactor = 2.5f;
    const fs::path folder = CTempFolder("scale");
    Put(folder / "model.abc", fixture::pieces::PiecesSampleModel().Build());
    const std::string extension = GetParam().extension;
    const std::string plainPath = (folder / ("plain." + extension)).string();
    const std::string scaledPath = (folder / ("scaled." + extension)).string();
    std::vector<std::string> plainArgs = {(folder / "model.abc").string(), "-q", "-o", plainPath};
    if (GetParam().animated)
        plainArgs.push_back("--animated");
    std::vector<std::string> scaledArgs = plainArgs;
    // Element 3 is the path after -o. "--animated" is appended behind it, so the index holds in
    // both kinds of case.
    scaledArgs[3] = scaledPath;
    scaledArgs.insert(scaledArgs.end(), {"--scale", "2.5"});
    for (const auto& args : {plainArgs, scaledArgs})
    {
        const AbcImportRun run = RunAbcImport(args);
        ASSERT_EQ(run.status, 0) << run.errors;
    }

    // An Importer owns the scene it returns and frees it on its next read, so comparing two scenes
    // takes two importers that outlive both pointers.
    Assimp::Importer plainReader, scaledReader;
    // Flags of 0 ask for no post-processing such as joining vertices, so vertex v of one file can
    // be compared with vertex v of the other.
    const aiScene* plain = plainReader.ReadFile(plainPath, 0);
    const aiScene* scaled = scaledReader.ReadFile(scaledPath, 0);
    ASSERT_TRUE(plain && scaled) << plainReader.GetErrorString() << scaledReader.GetErrorString();
    ASSERT_EQ(plain->mNumMeshes, scaled->mNumMeshes);
    ASSERT_GT(plain->mNumMeshes, 0u);
    for (unsigned m = 0; m < plain->mNumMeshes; ++m)
    {
        const aiMesh& a = *plain->mMeshes[m];
        const aiMesh& b = *scaled->mMeshes[m];
        ASSERT_EQ(a.mNumVertices, b.mNumVertices);
        for (unsigned v = 0; v < a.mNumVertices; ++v)
        {
            ExpectNear(a.mVertices[v] * kFactor, b.mVertices[v], "position");
            ExpectNear(a.mNormals[v], b.mNormals[v], "normal");
        }
        ASSERT_EQ(a.mNumBones, b.mNumBones);
        // Bones are paired by index too. A mesh without bones skips this loop.
        for (unsigned k = 0; k < a.mNumBones; ++k)
        {
            // The inverse bind moves by the factor and turns as before.
            ExpectNear(Translation(a.mBones[k]->mOffsetMatrix) * kFactor,
                       Translation(b.mBones[k]->mOffsetMatrix), a.mBones[k]->mName.C_Str());
            ExpectSameRotation(a.mBones[k]->mOffsetMatrix, b.mBones[k]->mOffsetMatrix,
                               a.mBones[k]->mName.C_Str());
            // And still undoes its scaled joint's place at rest.
            const aiNode* joint = scaled->mRootNode->FindNode(b.mBones[k]->mName);
            ASSERT_NE(joint, nullptr);
            // Builds the joint's transform in the scene by putting each parent's matrix on the
            // left, up to the root. With column vectors the order matters: root * ... * parent *
            // joint.
            aiMatrix4x4 rest = joint->mTransformation;
            for (const aiNode* up = joint->mParent; up; up = up->mParent)
                rest = up->mTransformation * rest;
            // The inverse bind times the rest transform must be the identity. A joint moved from x
            // = 2 to x = 5 needs an offset of -5; one left at -2 would give 3 here.
            rest = b.mBones[k]->mOffsetMatrix * rest;
            for (unsigned r = 0; r < 4; ++r)
                for (unsigned c = 0; c < 4; ++c)
                    EXPECT_NEAR(rest[r][c], r == c ? 1 : 0, 1e-3) << b.mBones[k]->mName.C_Str();
        }
    }
    ExpectScaledNodes(plain->mRootNode, scaled->mRootNode, kFactor);
    ASSERT_EQ(plain->mNumAnimations, scaled->mNumAnimations);
    // Positions are the keys that hold lengths, so these are what is compared, channel by channel
    // in file order.
    for (unsigned a = 0; a < plain->mNumAnimations; ++a)
    {
        for (unsigned c = 0; c < plain->mAnimations[a]->mNumChannels; ++c)
        {
            const aiNodeAnim& p = *plain->mAnimations[a]->mChannels[c];
            const aiNodeAnim& s = *scaled->mAnimations[a]->mChannels[c];
            ASSERT_EQ(p.mNumPositionKeys, s.mNumPositionKeys);
            for (unsigned k = 0; k < p.mNumPositionKeys; ++k)
                ExpectNear(p.mPositionKeys[k].mValue * kFactor, s.mPositionKeys[k].mValue, "key");
        }
    }
    // Without bones or animations the loops above would run zero times and pass, so the animated
    // cases must show that they had something to compare.
    if (GetParam().animated)
    {
        EXPECT_GT(plain->mNumAnimations, 0u);
        EXPECT_GT(plain->mMeshes[0]->mNumBones, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ScaleTool,
                         testing::Values(ScaleCase{"glb", "glb", false},
                                         ScaleCase{"obj", "obj", false},
                                         ScaleCase{"skinned_glb", "glb", true},
                                         ScaleCase{"skinned_fbx", "fbx", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts faces, which equals triangles as long as the file holds nothing but triangles, because no
// triangulation is asked for. An unreadable file fails the test and counts 0; ASSERT cannot be
// used in a function that returns a value.
std::size_t Triangles(const std::string& path)
{
    Assimp::Importer reader;
    const aiScene* scene = reader.ReadFile(path, 0);
    EXPECT_NE(scene, nullptr) << reader.GetErrorString();
    std::size_t triangles = 0;
    for (unsigned m = 0; scene && m < scene->mNumMeshes; ++m)
        triangles += scene->mMeshes[m]->mNumFaces;
    return triangles;
}

// The input is a folder, which makes this a batch. The two files end at different levels, 0 and 1,
// so the fallback has to be chosen for each file by itself.
TEST(LodInABatch, TakesTheCoarsestLevelOfAFileThatLacksTheOneAsked)
{
    const fs::path folder = CTempFolder("lod-batch");
    Put(folder / "in" / "old.abc", fixture::SampleModel().Build());
    Put(folder / "in" / "new.abc", fixture::pieces::PiecesSampleModel().Build());
    const std::string in = (folder / "in").string();
    const AbcImportRun run = RunAbcImport(
        {in, "-d", (folder / "out").string(), "-f", "obj", "--lod", "4", "--no-child-models"});
    // Falling back is a warning and leaves the status at 0, unlike the single-file run at the end,
    // which ends with 1.
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "old.abc: warning: no level of detail 4: level 0, the "
                                     "coarsest the file has, is written"))
        << run.errors;
    EXPECT_TRUE(Contains(run.errors, "new.abc: warning: no level of detail 4: level 1, the "
                                     "coarsest the file has, is written"))
        << run.errors;
    // Level 1 of the sample's three pieces: 6, 6 and 12 triangles.
    EXPECT_EQ(Triangles((folder / "out" / "new.obj").string()), 24u);
    // The older sample's level 0, the level its warning names.
    EXPECT_EQ(Triangles((folder / "out" / "old.obj").string()), 344u);

    // One file keeps to its refusal.
    const AbcImportRun one =
        RunAbcImport({in + "/new.abc", "-o", (folder / "one.obj").string(), "--lod", "4"});
    EXPECT_EQ(one.status, 1);
    EXPECT_TRUE(Contains(one.errors, "No level of detail 4 in")) << one.errors;
}

} // namespace
