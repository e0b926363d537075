// A node's transform relative to its parent at one keyframe, as the rest-pose bake reads it from
// the node's track, and the rest pose of the whole tree: keyframe 0 of the first animation.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYPOSE_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYPOSE_H

#include "tools/abcimport/animated/GeometryNodeList.h"
#include "tools/abcimport/animated/GltfRotation.h"

#include <array>
#include <vector>

struct NodeTransform
{
    std::array<double, 3> translation{};
    Rotation rotation;
};

NodeTransform TransformAt(const AbcNodeTrack& track, std::uint32_t keyFrame);

// Per node of the list. Without a first keyframe the bake leaves positions as read, so every
// node rests at the identity.
std::vector<NodeTransform> RestTransforms(const CAbcModel& model, const AnimatedNodeList& list);

// Each node's rotation relative to the model, its ancestors' rotations included.
std::vector<Rotation> ModelRotations(const AnimatedNodeList& list,
                                     const std::vector<NodeTransform>& local);

// Throws CExportError naming the node, the animation and the keyframe of the first transform of
// the given animations that holds a value which is not a finite number.
void CheckTracksFinite(const CAbcModel& model, const AnimatedNodeList& list,
                       const std::vector<std::uint32_t>& animations);

#endif
