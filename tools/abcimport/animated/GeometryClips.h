// The animations of the file as glTF animations: one per animation, with a translation and a
// rotation channel for every node, and a weights channel for every node with morph targets,
// sampled at the animation's keyframes.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYCLIPS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYCLIPS_H

#include "tools/abcimport/animated/GeometryMorphs.h"
#include "tools/abcimport/animated/GeometryNodeList.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "warning/Warning.h"

#include <cstddef>
#include <string>
#include <vector>

// A keyframe's value is taken as its time in milliseconds. Times that do not increase are moved
// to 1 ms after the one before; `adjusted` tells whether any was. The result is in seconds and
// strictly increasing also once rounded to single precision, as glTF demands.
std::vector<double> KeyFrameSeconds(const AbcAnimation& animation, bool& adjusted);

// The most bytes AddClip appends to the buffer for the animation, padding included.
std::size_t ClipBytes(const AbcAnimation& animation, const AnimatedNodeList& list);

// Adds the animation at position `chosen` of those written, `animationIndex` of the model, which
// has at least one keyframe; the node at position i of the list is node `firstNode` + i of the
// document.
void AddClip(gltf::Document& document, const CAbcModel& model, std::uint32_t animationIndex,
             std::size_t chosen, const AnimatedNodeList& list, const MorphTargets& targets,
             int firstNode, Warnings& warnings);

#endif
