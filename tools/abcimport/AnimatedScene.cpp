/*
 * Builds the whole animated scene from the model. BuildAnimatedScene chooses the animations, works
 * out the rest pose and the node meshes, and lets the scene builder make a flat scene, which
 * ArrangeTree then turns into the file's hierarchy. Meshes, scene nodes, rest transforms and list
 * entries share one index, the node's place in the list, so their order must not change between
 * the steps. Clips are added to the finished tree and renamed last. An ExportError thrown on the
 * way is caught by ExportAnimated, which reports it as a model that cannot be exported.
 */
#include "tools/abcimport/AnimatedScene.h"

#include <algorithm>

#include "tools/abcimport/AnimatedClipNames.h"
#include "tools/abcimport/AnimatedClips.h"
#include "tools/abcimport/AnimatedMeshes.h"
#include "tools/abcimport/AnimatedPose.h"
#include "tools/abcimport/export/SceneBuilder.h"
#include "tools/abcimport/text/NameText.h"

#include <set>

namespace
{

// The scale is fixed at one, so a track's vertex scale never reaches the scene; WarnOfRigidNodes
// tells the user of it.
aiMatrix4x4 Matrix(const NodeTransform& transform)
{
    const Rotation& r = transform.rotation;
    const auto& t = transform.translation;
    return aiMatrix4x4(
        aiVector3D(1, 1, 1),
        aiQuaternion(static_cast<float>(r.w), static_cast<float>(r.x), static_cast<float>(r.y),
                     static_cast<float>(r.z)),
        aiVector3D(static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2])));
}

// The scene builder hangs one node per mesh under its root, in order: here they take the file's
// hierarchy instead, the file's root alone under the scene's root. Returns them in list order.
std::vector<aiNode*> ArrangeTree(aiScene& scene, const AnimatedNodeList& list)
{
    aiNode* root = scene.mRootNode;
    std::vector<std::unique_ptr<aiNode>> flat(root->mChildren,
                                              root->mChildren + root->mNumChildren);
    // Frees only the array of pointers; the nodes themselves now belong to `flat`. Clearing the
    // pointer and the count keeps the root from deleting them a second time.
    delete[] root->mChildren;
    root->mChildren = nullptr;
    root->mNumChildren = 0;

    // The child arrays are raw and cannot grow, so the children are counted first. Parents -1, 0,
    // 1, 0 give the counts 2, 1, 0, 0.
    std::vector<unsigned> childCounts(flat.size());
    for (const AnimatedNode& entry : list.nodes)
    {
        if (entry.parent >= 0)
            ++childCounts[entry.parent];
    }
    // Room for a single child: just one entry of the list may have a negative parent.
    root->mChildren = new aiNode*[1];
    for (std::size_t i = 0; i < flat.size(); ++i)
    {
        if (childCounts[i] > 0)
            flat[i]->mChildren = new aiNode*[childCounts[i]];
    }
    std::vector<aiNode*> nodes(flat.size());
    for (std::size_t i = 0; i < flat.size(); ++i)
    {
        nodes[i] = flat[i].get();
        // The parent's pointer must already be in `nodes`, which holds because the list is in
        // pre-order, a parent before its children.
        aiNode* parent = list.nodes[i].parent < 0 ? root : nodes[list.nodes[i].parent];
        nodes[i]->mParent = parent;
        parent->mChildren[parent->mNumChildren++] = flat[i].release();
    }
    return nodes;
}

// `nodes` and `rest` are both in list order. The half turn goes on the scene's root alone and so
// carries the whole tree, while the nodes keep their own rest transforms.
void SetTransforms(aiScene& scene, const std::vector<aiNode*>& nodes,
                   const std::vector<NodeTransform>& rest)
{
    NodeTransform halfTurn;
    halfTurn.rotation = kHalfTurnY;
    scene.mRootNode->mTransformation = Matrix(halfTurn);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->mTransformation = Matrix(rest[i]);
}

bool IsIdentity(const Vec3& scale, const Vec3& offset)
{
    return scale.x == 1 && scale.y == 1 && scale.z == 1 && offset.x == 0 && offset.y == 0 &&
           offset.z == 0;
}

void WarnOfRigidNodes(const AnimatedNodeList& list, std::vector<std::string>& warnings)
{
    for (const AnimatedNode& entry : list.nodes)
    {
        const std::string quoted = "\"" + BytesToUtf8(entry.name) + "\"";
        bool framed = false;
        // Looks at the node's tracks in all animations, also those that are not chosen for
        // writing.
        for (const AbcNodeTrack* track : entry.tracks)
            framed |= !track->frames.empty();
        if (framed)
            warnings.push_back("node " + quoted +
                               " is animated vertex by vertex; it is exported rigid, without "
                               "its vertex frames");
        const AbcNodeTrack* track = entry.node->track;
        if (track && !IsIdentity(track->vertexScale, track->vertexOffset))
            warnings.push_back("node " + quoted +
                               " scales and offsets its vertices, which this export does not "
                               "apply; at rest it differs from the static export");
    }
}

// The scene's root is named after the input; a node of the same name would take that node's
// animation channels, which find their node by name.
std::string RootNameApart(const std::string& rootName, const AnimatedNodeList& list)
{
    std::set<std::string> taken;
    for (const AnimatedNode& entry : list.nodes)
    {
        taken.insert(BytesToUtf8(entry.name));
        taken.insert(BytesToUtf8(entry.name) + "_node");
    }
    std::string name = rootName;
    // The set holds UTF-8, so the candidate is converted for the comparison, but the name is
    // returned in its original bytes. A taken "hero" becomes "hero_model", then "hero_model_2".
    for (int n = 2; taken.count(FileNameToUtf8(name)); ++n)
        name = rootName + (n == 2 ? "_model" : "_model_" + std::to_string(n - 1));
    return name;
}

bool NameMatches(const AbcAnimation& animation, const std::string& wanted)
{
    const std::string name = animation.name.text.GetString();
    // A wanted name may be given in the file's own bytes or as UTF-8.
    return name == wanted || BytesToUtf8(name) == wanted;
}

std::string Quoted(const AbcAnimation& animation)
{
    return "\"" + BytesToUtf8(animation.name.text.GetString()) + "\"";
}

// The first animation of the name; throws when the file has none of it or it has no keyframe.
std::uint32_t FindAnimation(const CAbcModel& model, const std::string& name)
{
    for (std::uint32_t a = 0; a < model.m_animationCount; ++a)
    {
        const AbcAnimation& animation = model.m_animations[a];
        if (!NameMatches(animation, name))
            continue;
        if (animation.keyFrameCount == 0)
            throw ExportError("the animation " + Quoted(animation) + " has no keyframe");
        return a;
    }
    std::string known;
    for (const AbcAnimation& animation : model.m_animations)
        known += (known.empty() ? "" : ", ") + BytesToUtf8(animation.name.text.GetString());
    throw ExportError("the file has no animation named \"" + name + "\"" +
                      (known.empty() ? " (it has none)" : " (it has: " + known + ")"));
}

// Named animations come out in the order asked for, so walk, idle, walk gives walk, idle; one that
// is missing or has no keyframe throws. With no names given, all that have keyframes are taken in
// file order, and the result may be empty.
std::vector<std::uint32_t> ChooseAnimations(const CAbcModel& model, const AnimatedOptions& options,
                                            std::vector<std::string>& warnings)
{
    std::vector<std::uint32_t> chosen;
    for (const std::string& name : options.animations)
    {
        // A name given twice is written once.
        const std::uint32_t a = FindAnimation(model, name);
        if (std::find(chosen.begin(), chosen.end(), a) == chosen.end())
            chosen.push_back(a);
    }
    if (!options.animations.empty())
        return chosen;
    for (std::uint32_t a = 0; a < model.m_animationCount; ++a)
    {
        const AbcAnimation& animation = model.m_animations[a];
        if (animation.keyFrameCount == 0)
            warnings.push_back("the animation " + Quoted(animation) +
                               " has no keyframe and is left out");
        else
            chosen.push_back(a);
    }
    return chosen;
}

void AddAnimations(aiScene& scene, const CAbcModel& model, const AnimatedNodeList& list,
                   const std::vector<std::uint32_t>& chosen, std::vector<std::string>& warnings)
{
    if (chosen.empty())
        return;
    scene.mAnimations = new aiAnimation*[chosen.size()];
    // The clip is built before the count goes up, so if BuildClip throws, the scene owns just the
    // clips already stored.
    for (const std::uint32_t a : chosen)
        scene.mAnimations[scene.mNumAnimations++] = BuildClip(model, a, list, warnings).release();
}

} // namespace

AnimatedScene BuildAnimatedScene(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                                 const HostModel& restImport, const AnimatedOptions& options)
{
    AnimatedScene result;
    const AnimatedNodeList list = ListNodes(model);
    result.warnings = list.warnings;
    const std::vector<std::uint32_t> chosen = ChooseAnimations(model, options, result.warnings);
    // The first animation gives the rest pose, whether it is written or not.
    std::vector<std::uint32_t> used = chosen;
    if (model.m_animationCount > 0)
        used.push_back(0);
    // Runs before any pose is computed from the tracks. Index 0 may stand in `used` twice, which
    // does no harm as `chosen` alone decides what is written.
    CheckTracksFinite(model, list, used);

    const std::vector<NodeTransform> rest = RestTransforms(model, list);
    const HostModel meshes =
        BuildNodeMeshes(model, unbakedPositions, list, ModelRotations(list, rest), restImport);
    SceneOptions sceneOptions;
    sceneOptions.rootName = RootNameApart(options.rootName, list);
    sceneOptions.textureFolder = options.textureFolder;
    sceneOptions.recomputeNormals = options.recomputeNormals;
    result.scene = BuildScene(meshes, sceneOptions);

    // ArrangeTree has to come first, as it returns the nodes in the list order that SetTransforms
    // relies on.
    SetTransforms(*result.scene, ArrangeTree(*result.scene, list), rest);
    WarnOfRigidNodes(list, result.warnings);
    AddAnimations(*result.scene, model, list, chosen, result.warnings);
    // Comes last because it compares the clips with the names of the finished nodes, meshes and
    // materials.
    NameClipsApart(*result.scene, result.warnings);
    return result;
}
