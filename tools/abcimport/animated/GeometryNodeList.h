// The node tree of a loaded model laid out flat in pre-order, with each node's track in every
// animation beside it: the order in which the file stores tracks, and the order glTF nodes take.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYNODELIST_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYNODELIST_H

#include "abc/AbcModel.h"
#include "warning/Warning.h"

#include <string>
#include <vector>

struct AnimatedNode
{
    const AbcNode* node = nullptr;
    int parent = -1; // position of the parent in the list; -1 for the root
    // The node's text up to its first zero byte, made unique among the nodes: readers that find
    // an animation's nodes by name take the right one. Bytes as in the file; writers turn them
    // into UTF-8.
    std::string name;
    // The first node in pre-order with a given index owns that index's triangles; a later node
    // with the same index is moved by the bake on top of the first and cannot be expressed
    // rigidly, so it owns none.
    bool ownsTriangles = true;
    // The node's track in each animation of the model, by animation.
    std::vector<const AbcNodeTrack*> tracks;
};

struct AnimatedNodeList
{
    std::vector<AnimatedNode> nodes;
    Warnings warnings;
};

AnimatedNodeList ListNodes(const CAbcModel& model);

#endif
