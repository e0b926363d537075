#include "tools/abcimport/animated/AnimatedExport.h"

#include "abc/AbcMessageText.h"
#include "tools/abcimport/animated/AnimationClips.h"
#include "tools/abcimport/animated/GeometryClips.h"
#include "tools/abcimport/animated/GeometryMeshes.h"
#include "tools/abcimport/animated/GeometryMorphs.h"
#include "tools/abcimport/animated/GeometryPose.h"
#include "tools/abcimport/gltf/GltfExport.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/output/NameText.h"

#include <algorithm>
#include <array>
#include <set>

namespace
{

std::array<float, 4> Floats(const Rotation& r)
{
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z),
            static_cast<float>(r.w)};
}

// The static document hangs one node per mesh under its root, in order, node i + 1 for entry i
// of the list: here they take the file's hierarchy and rest pose instead, the file's root alone
// under the scene's root, which turns the tree into the host's axes.
void ArrangeTree(gltf::Document& document, const AnimatedNodeList& list,
                 const std::vector<NodeTransform>& rest)
{
    gltf::Node& root = document.nodes[0];
    root.children.clear();
    root.rotation = Floats(kHalfTurnY);
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
    {
        const int parent = list.nodes[i].parent;
        document.nodes[parent < 0 ? 0 : parent + 1].children.push_back(static_cast<int>(i + 1));
        gltf::Node& node = document.nodes[i + 1];
        const auto& t = rest[i].translation;
        node.translation = {static_cast<float>(t[0]), static_cast<float>(t[1]),
                            static_cast<float>(t[2])};
        node.rotation = Floats(rest[i].rotation);
    }
}

bool IsIdentity(const Vec3& scale, const Vec3& offset)
{
    return scale.x == 1 && scale.y == 1 && scale.z == 1 && offset.x == 0 && offset.y == 0 &&
           offset.z == 0;
}

// A vertex-animated node's scale and offset decompress its frames, which the morph targets
// carry; only where they would also scale vertices that no frame places does the export differ.
void WarnOfScaledNodes(const CAbcModel& model, const AnimatedNodeList& list,
                       const MorphTargets& targets, Warnings& warnings)
{
    // By node index: whether a vertex of that index is scaled by the bake, no frame placing it.
    std::array<bool, 256> scaled{};
    for (std::uint32_t i = 0; i < model.m_vertexCount; ++i)
        scaled[model.m_vertices[i].nodeIndex] |= !targets.placed[i];
    for (const AnimatedNode& entry : list.nodes)
    {
        const AbcNodeTrack* track = entry.node->track;
        if (!track || IsIdentity(track->vertexScale, track->vertexOffset))
            continue;
        if (entry.node->index < scaled.size() && scaled[entry.node->index])
            warnings.push_back({WarningKind::NodeScaleNotApplied, entry.name});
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
    for (int n = 2; taken.count(FileNameToUtf8(name)); ++n)
        name = rootName + (n == 2 ? "_model" : "_model_" + std::to_string(n - 1));
    return name;
}

// The animations to write, as indices of the file's list.
std::vector<std::uint32_t> ChosenAnimations(const CAbcModel& model, const ExportOptions& options,
                                            Warnings& warnings)
{
    std::vector<AnimationEntry> entries;
    for (const AbcAnimation& animation : model.m_animations)
        entries.push_back({animation.name.text.GetString(), animation.keyFrameCount});
    std::vector<std::uint32_t> chosen;
    for (const std::size_t a :
         ChooseAnimations(entries, options.animations, AbcFamily::Geometry, warnings))
        chosen.push_back(static_cast<std::uint32_t>(a));
    return chosen;
}

} // namespace

AnimatedScene BuildGeometryScene(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                                 const HostModel& restImport, const ExportOptions& options)
{
    AnimatedScene result;
    const AnimatedNodeList list = ListNodes(model);
    result.warnings = list.warnings;
    const std::vector<std::uint32_t> chosen = ChosenAnimations(model, options, result.warnings);
    // The first animation gives the rest pose, whether it is written or not.
    std::vector<std::uint32_t> used = chosen;
    if (model.m_animationCount > 0)
        used.push_back(0);
    CheckTracksFinite(model, list, used);

    const std::vector<NodeTransform> rest = RestTransforms(model, list);
    const NodeMeshes meshes =
        BuildNodeMeshes(model, unbakedPositions, list, ModelRotations(list, rest), restImport);
    const MorphTargets targets = BuildMorphTargets(model, unbakedPositions, list, chosen, meshes);
    ExportOptions documentOptions = options;
    documentOptions.rootName = RootNameApart(options.rootName, list);
    GltfMoreMeshData more;
    more.moreBytes = targets.bytes;
    for (const std::uint32_t a : chosen)
        more.moreBytes += ClipBytes(model.m_animations[a], list);
    more.addMesh =
        [&](gltf::Document& document, std::size_t index, const std::string& name, int material)
    {
        return AddMorphedMesh(document, meshes.host.meshes[index], targets.meshes[index], targets,
                              name, material, options.recomputeNormals);
    };
    result.document = BuildGltfDocument(meshes.host, documentOptions, more);

    ArrangeTree(result.document, list, rest);
    WarnOfScaledNodes(model, list, targets, result.warnings);
    for (std::size_t c = 0; c < chosen.size(); ++c)
        AddClip(result.document, model, chosen[c], c, list, targets, 1, result.warnings);
    NameClipsApart(result.document, result.warnings);
    return result;
}
