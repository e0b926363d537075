// The vertex frames of vertex-animated nodes as glTF morph targets: one target per keyframe of each
// animation written, in that order, on the mesh of every node that holds a vertex a frame places.
// A target moves such a vertex from its base (frame 0 of the first animation) to its place in the
// keyframe's frame, in node space, and leaves the mesh's other vertices where they are.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYMORPHS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYMORPHS_H

#include "tools/abcimport/animated/GeometryMeshes.h"
#include "tools/abcimport/animated/GeometryNodeList.h"
#include "tools/abcimport/gltf/GltfDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct MeshMorphs
{
    // Per corner, triangle by triangle, its displacements: 0 moves it in no target, s > 0 moves it
    // by sets[s - 1], which holds x, y and z for every target in turn.
    std::vector<std::uint32_t> cornerSets;
    std::vector<std::vector<float>> sets;
};

struct MorphTargets
{
    std::vector<std::string> targetNames;
    // Per animation written, the target of its first keyframe.
    std::vector<std::size_t> firstTargets;
    // Per node of the list; a mesh without targets has no corner sets.
    std::vector<MeshMorphs> meshes;
    // Per vertex of the file, whether a frame places it.
    std::vector<bool> placed;
    // The most bytes the targets and their weights append to the buffer, padding included.
    std::size_t bytes = 0;
};

// Past this the targets of a few frame-placed vertices in a large mesh, or the weights of many
// keyframes, would take more memory than any viewer could play.
constexpr std::uint64_t kMaxMorphBytes = std::uint64_t{1} << 30;

// `chosen` lists the animations written, each with keyframes. Throws CExportError for a frame that
// places a vertex at a value that is not a finite number, and for targets of more than
// kMaxMorphBytes.
MorphTargets BuildMorphTargets(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                               const AnimatedNodeList& list,
                               const std::vector<std::uint32_t>& chosen, const NodeMeshes& meshes);

// Adds the mesh as AddGltfMesh does, and its targets when it has any.
int AddMorphedMesh(gltf::Document& document, const HostMesh& mesh, const MeshMorphs& morphs,
                   const MorphTargets& targets, const std::string& name, int material,
                   bool recomputeNormals);

// Adds to the clip of the animation written at position `animation` of `chosen` a weights channel
// for every node with targets, the node at position i of the list being node `firstNode` + i: at
// each keyframe the weight of its own target is 1 and every other is 0. `input` holds the
// keyframes' times.
void AddWeightChannels(gltf::Document& document, gltf::Animation& clip, const MorphTargets& targets,
                       std::size_t animation, int input, int firstNode);

#endif
