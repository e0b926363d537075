// The animations of a later-version model as glTF animations: for every node a translation and a
// rotation channel at the keys' own times, converted, rotations at unit length.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESCLIPS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESCLIPS_H

#include "abc/AbcPiecesModel.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "warning/Warning.h"

#include <cstddef>
#include <string>
#include <vector>

// A stored key or socket transform in the converted space, its rotation at unit length (a
// rotation of all zeros stands for none).
struct SkinnedKey
{
    std::array<float, 3> translation{};
    std::array<float, 4> rotation{0, 0, 0, 1};
};
SkinnedKey ConvertedKey(const Vec3& position, const Quaternion& rotation);

// The most bytes AddSkinnedClip appends to the buffer for the animation, padding included.
std::size_t SkinnedClipBytes(const AbcPiecesAnimation& animation, std::size_t nodeCount);

// Throws CExportError naming the node, the animation and the key of the first transform of the
// animation that holds a value which is not a finite number. `nodeNames` as written.
void CheckKeysFinite(const AbcPiecesAnimation& animation,
                     const std::vector<std::string>& nodeNames);

// Adds the animation, which has at least one key; node n of the model is glTF node n.
void AddSkinnedClip(gltf::Document& document, const AbcPiecesAnimation& animation,
                    std::size_t nodeCount, Warnings& warnings);

#endif
