/*
 * Turns the vertex positions held per keyframe into glTF morph targets, and the weights that play
 * them. BuildMorphTargets numbers the targets, finds the node and word that name each vertex,
 * checks the total size, and only then computes displacements. AddMorphedMesh writes a mesh with
 * its targets, and AddWeightChannels gives each clip the weights that bring up one target per
 * keyframe. All of them rely on one order of targets, every keyframe of the first chosen
 * animation, then of the next, so names, displacements and weights have to change together.
 */
#include "tools/abcimport/animated/GeometryMorphs.h"

#include "abc/AbcMessageText.h"
#include "tools/abcimport/gltf/GltfMeshWriter.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/output/NameText.h"

#include <cmath>
#include <map>

namespace
{

// The node (by its place in the list) and the word that name a vertex; node -1 for none.
struct Naming
{
    int node = -1;
    // Also the vertex's place among the positions of each frame in the node's tracks.
    std::uint32_t word = 0;
};

// The rule by which the rest pose places vertices from frame 0: nodes in pre-order, words in
// order, the first naming wins, an index past the vertices names none, and only a node whose
// frames the first animation holds names any.
std::vector<Naming> NameFramedVertices(const CAbcModel& model, const AnimatedNodeList& list)
{
    std::vector<Naming> naming(model.m_vertexCount);
    if (model.m_animationCount == 0)
        return naming;
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
    {
        const AbcNode& node = *list.nodes[i].node;
        // Only the first animation's track is asked. A node whose track there has fewer positions
        // than words names nothing, even if later animations do hold frames for it.
        if (node.wordCount == 0 || list.nodes[i].tracks[0]->frames.size() < node.wordCount)
            continue;
        for (std::uint32_t j = 0; j < node.wordCount; ++j)
        {
            const std::uint16_t index = node.words[j];
            // With words 5, 7, 5 vertex 5 keeps word 0, and the third word is passed over. The
            // same test keeps a later node from taking over a vertex already named.
            if (index < model.m_vertexCount && naming[index].node < 0)
                naming[index] = {static_cast<int>(i), j};
        }
    }
    return naming;
}

// Borrows what BuildMorphTargets was given, so it must not outlive that call.
struct Context
{
    const CAbcModel& model;
    // Per vertex of the file, the position its displacements are counted from.
    std::span<const Vec3> bases;
    const AnimatedNodeList& list;
    const std::vector<std::uint32_t>& chosen;
};

// For byte 10, scale 0.5, offset 1 and base 4 the place is 6 and the result 2. `finite` is only
// ever cleared, so one flag can gather the outcome of all three axes.
float Displacement(std::uint8_t byte, float scale, float offset, float base, bool& finite)
{
    // Decompressed as the rest pose decompresses frame 0, rounded once.
    const auto placed = static_cast<float>(byte * static_cast<double>(scale) + offset);
    const auto moved = static_cast<float>(static_cast<double>(placed) - base);
    finite &= std::isfinite(placed) && std::isfinite(moved);
    return moved;
}

// x, y and z of every target in turn. A track without the frame leaves the vertex at its base.
std::vector<float> DisplacementsOf(const Context& context, std::uint16_t vertex,
                                   const Naming& naming)
{
    const AnimatedNode& entry = context.list.nodes[static_cast<std::size_t>(naming.node)];
    const Vec3& base = context.bases[vertex];
    std::vector<float> out;
    for (std::size_t c = 0; c < context.chosen.size(); ++c)
    {
        const AbcAnimation& animation = context.model.m_animations[context.chosen[c]];
        const AbcNodeTrack& track = *entry.tracks[context.chosen[c]];
        for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
        {
            // The frames of a track lie one after the other, each with one position per word: with
            // 4 words, word 1 of keyframe 2 is at 2 * 4 + 1 = 9.
            const std::size_t at = std::size_t{k} * entry.node->wordCount + naming.word;
            if (at >= track.frames.size())
            {
                // The zeros have to be there: every target takes three floats, so that target t
                // starts at float 3 * t.
                out.insert(out.end(), 3, 0.0f);
                continue;
            }
            const AbcFramePosition& frame = track.frames[at];
            bool finite = true;
            out.push_back(
                Displacement(frame.x, track.vertexScale.x, track.vertexOffset.x, base.x, finite));
            out.push_back(
                Displacement(frame.y, track.vertexScale.y, track.vertexOffset.y, base.y, finite));
            out.push_back(
                Displacement(frame.z, track.vertexScale.z, track.vertexOffset.z, base.z, finite));
            if (!finite)
                throw CExportError(
                    "the node \"" + EscapedBytes(entry.name) + "\" in the animation \"" +
                    EscapedBytes(animation.name.text.GetString()) + "\" places, at keyframe " +
                    std::to_string(k) + ", its vertex " + std::to_string(vertex) +
                    " at a value that is not a finite number");
        }
    }
    return out;
}

bool AllZero(const std::vector<float>& values)
{
    for (const float value : values)
    {
        if (value != 0)
            return false;
    }
    return true;
}

// Corners of one vertex share a set, and so do vertices that move alike.
MeshMorphs MorphsOf(const Context& context, const std::vector<Naming>& naming,
                    const std::vector<std::uint16_t>& corners)
{
    MeshMorphs morphs;
    // From displacements to the number of their set, counted from 1. Vectors of floats can serve
    // as keys because DisplacementsOf throws on any value that is not finite; a NaN would upset
    // the order of the map.
    std::map<std::vector<float>, std::uint32_t> known;
    // Spares working out a vertex again for every triangle that uses it.
    std::map<std::uint16_t, std::uint32_t> ofVertex;
    morphs.cornerSets.reserve(corners.size());
    for (const std::uint16_t vertex : corners)
    {
        if (naming[vertex].node < 0)
        {
            morphs.cornerSets.push_back(0);
            continue;
        }
        // The number starts at 0 and stays so for a vertex that a frame places but that never
        // leaves its base.
        auto [at, added] = ofVertex.emplace(vertex, 0);
        if (added)
        {
            std::vector<float> displacements = DisplacementsOf(context, vertex, naming[vertex]);
            if (!AllZero(displacements))
            {
                // The number offered counts only if the displacements are new. If an equal set is
                // known, emplace keeps that entry, and the vertex takes its number.
                const auto [set, fresh] = known.emplace(
                    std::move(displacements), static_cast<std::uint32_t>(morphs.sets.size() + 1));
                if (fresh)
                    morphs.sets.push_back(set->first);
                at->second = set->second;
            }
        }
        morphs.cornerSets.push_back(at->second);
    }
    return morphs;
}

// A naming by any node counts, not just by the one whose mesh this is.
bool HoldsNamedVertex(const std::vector<Naming>& naming, const std::vector<std::uint16_t>& corners)
{
    for (const std::uint16_t vertex : corners)
    {
        if (naming[vertex].node >= 0)
            return true;
    }
    return false;
}

} // namespace

MorphTargets BuildMorphTargets(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                               const AnimatedNodeList& list,
                               const std::vector<std::uint32_t>& chosen, const NodeMeshes& meshes)
{
    MorphTargets targets;
    // One entry per node from the start, so that those without targets keep empty corner sets,
    // which is how the functions below tell them.
    targets.meshes.resize(list.nodes.size());
    for (const std::uint32_t a : chosen)
    {
        const AbcAnimation& animation = model.m_animations[a];
        // Read before this animation's names are added: with 3 and 5 keyframes the first targets
        // are 0 and 3, of 8 in all.
        targets.firstTargets.push_back(targets.targetNames.size());
        const std::string name = BytesToUtf8(animation.name.text.GetString());
        // Keyframes are numbered from 0, so an animation "walk" with two of them gives "walk 0"
        // and "walk 1".
        for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
            targets.targetNames.push_back(name + " " + std::to_string(k));
    }
    const std::vector<Naming> naming = NameFramedVertices(model, list);
    // Filled before the early return below, so that it also holds when no mesh gets targets.
    for (const Naming& named : naming)
        targets.placed.push_back(named.node >= 0);
    const std::uint64_t count = targets.targetNames.size();

    // Counted before any displacement is held: a target takes every vertex of its mesh, and a
    // weights key one weight per target.
    std::uint64_t bytes = 0;
    std::vector<std::size_t> morphed;
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
    {
        if (count == 0 || !HoldsNamedVertex(naming, meshes.cornerVertices[i]))
            continue;
        morphed.push_back(i);
        // Corners stand in for vertices, whose number is known only once the mesh is written. With
        // 8 targets and 300 corners this adds 8 * (3600 + 3) = 28824 bytes.
        bytes += count * (meshes.cornerVertices[i].size() * 3 * sizeof(float) + 3);
    }
    if (morphed.empty())
        return targets;
    // Once per animation and not per node, since the nodes share the weights. An animation of 3
    // keyframes among 8 targets takes 3 * 8 * 4 + 3 = 99 bytes.
    for (const std::uint32_t a : chosen)
        bytes += std::uint64_t{model.m_animations[a].keyFrameCount} * count * sizeof(float) + 3;
    if (bytes > kMaxMorphBytes)
        throw CExportError("the vertex frames would take " + std::to_string(bytes >> 20) +
                           " MiB as morph targets, more than the " +
                           std::to_string(kMaxMorphBytes >> 20) + " MiB this export writes");
    targets.bytes = static_cast<std::size_t>(bytes);

    const Context context{model, unbakedPositions, list, chosen};
    for (const std::size_t i : morphed)
        targets.meshes[i] = MorphsOf(context, naming, meshes.cornerVertices[i]);
    return targets;
}

int AddMorphedMesh(gltf::Document& document, const HostMesh& mesh, const MeshMorphs& morphs,
                   const MorphTargets& targets, const std::string& name, int material,
                   bool recomputeNormals)
{
    // The set of each vertex AddGltfMesh wrote, in the order of the vertices, since a target must
    // match the mesh's positions one for one.
    std::vector<std::uint32_t> vertexSets;
    const int index = AddGltfMesh(document, mesh, name, material, recomputeNormals,
                                  morphs.cornerSets, &vertexSets);
    // A negative index names no mesh to add targets to, and goes back to the caller as it is.
    if (index < 0 || morphs.cornerSets.empty())
        return index;
    gltf::Mesh& added = document.meshes[static_cast<std::size_t>(index)];
    gltf::Primitive& primitive = added.primitives[0];
    const std::size_t count = targets.targetNames.size();
    for (std::size_t t = 0; t < count; ++t)
    {
        const std::size_t begin = document.BeginView();
        for (const std::uint32_t set : vertexSets)
        {
            const float none[3] = {0, 0, 0};
            // Vertices that stay put still need an entry in every target. For the others, set 1
            // and target 2 give floats 6 to 8 of sets[0].
            document.Put(set == 0 ? std::span<const float>(none)
                                  : std::span<const float>(morphs.sets[set - 1].data() + 3 * t, 3));
        }
        const int view = document.EndView(begin, gltf::BufferTarget::kArrayBuffer);
        primitive.targets.push_back(
            {{"POSITION", document.AddFloatAccessor(view, vertexSets.size(),
                                                    gltf::AccessorType::kVec3, true)}});
    }
    // With every weight at 0 the mesh shows its base positions while no animation plays.
    added.weights.assign(count, 0.0f);
    added.targetNames = targets.targetNames;
    return index;
}

void AddWeightChannels(gltf::Document& document, gltf::Animation& clip, const MorphTargets& targets,
                       std::size_t animation, int input, int firstNode)
{
    const std::size_t count = targets.targetNames.size();
    const std::size_t first = targets.firstTargets[animation];
    // Must equal the animation's number of keyframes; with more, the ones below would run on into
    // the targets of the next animation.
    const std::size_t keys = document.accessors[static_cast<std::size_t>(input)].count;
    // Stays -1 until a node with targets turns up, so a clip without any writes no weights.
    int output = -1;
    for (std::size_t i = 0; i < targets.meshes.size(); ++i)
    {
        if (targets.meshes[i].cornerSets.empty())
            continue;
        // One output serves every node: all hold the same targets.
        if (output < 0)
        {
            const std::size_t begin = document.BeginView();
            for (std::size_t k = 0; k < keys; ++k)
            {
                // glTF wants all weights of one key together, hence keys outside and targets
                // inside. With `first` 3, key 1 has its 1 at target 4. Between two keys the linear
                // sampler fades one target out as the next comes in, which moves each vertex
                // straight from one place to the other.
                for (std::size_t t = 0; t < count; ++t)
                    document.Put(t == first + k ? 1.0f : 0.0f);
            }
            output = document.AddFloatAccessor(document.EndView(begin, gltf::BufferTarget::kNone),
                                               keys * count, gltf::AccessorType::kScalar, false);
        }
        clip.samplers.push_back({input, output, gltf::Interpolation::kLinear});
        clip.channels.push_back({static_cast<int>(clip.samplers.size() - 1),
                                 firstNode + static_cast<int>(i), gltf::TargetPath::kWeights});
    }
}
