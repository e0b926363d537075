/*
 * Scales a scene in place by visiting meshes, then the node tree, then animations. Each length is
 * multiplied once where it is stored, so a second call multiplies the factors together.
 */
#include "tools/abcimport/export/SceneScale.h"

namespace
{

void ScaleTranslation(aiMatrix4x4& matrix, float factor)
{
    // The fourth column holds the translation: with factor 2, (1, 0, 3) becomes (2, 0, 6), while
    // the other columns keep rotation and scale.
    matrix.a4 *= factor;
    matrix.b4 *= factor;
    matrix.c4 *= factor;
}

void ScaleNodes(aiNode* node, float factor)
{
    if (!node)
        return;
    ScaleTranslation(node->mTransformation, factor);
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        ScaleNodes(node->mChildren[c], factor);
}

void ScalePositions(aiVector3D* positions, unsigned count, float factor)
{
    // The pointer is tested because an animated mesh may carry no positions of its own.
    for (unsigned v = 0; positions && v < count; ++v)
        positions[v] *= factor;
}

} // namespace

void ScaleScene(aiScene& scene, float factor)
{
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
    {
        aiMesh& mesh = *scene.mMeshes[m];
        ScalePositions(mesh.mVertices, mesh.mNumVertices, factor);
        for (unsigned a = 0; a < mesh.mNumAnimMeshes; ++a)
            ScalePositions(mesh.mAnimMeshes[a]->mVertices, mesh.mAnimMeshes[a]->mNumVertices,
                           factor);
        for (unsigned b = 0; b < mesh.mNumBones; ++b)
            ScaleTranslation(mesh.mBones[b]->mOffsetMatrix, factor);
    }
    // Each node's transformation is relative to its parent, so scaling every local translation
    // once scales the global positions once too.
    ScaleNodes(scene.mRootNode, factor);
    for (unsigned a = 0; a < scene.mNumAnimations; ++a)
    {
        const aiAnimation& animation = *scene.mAnimations[a];
        for (unsigned c = 0; c < animation.mNumChannels; ++c)
        {
            const aiNodeAnim& channel = *animation.mChannels[c];
            for (unsigned k = 0; k < channel.mNumPositionKeys; ++k)
                channel.mPositionKeys[k].mValue *= factor;
        }
    }
}
