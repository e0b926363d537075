// A version-6 node tree laid out flat in pre-order, with each node's track in every animation
// beside it: the order in which the file stores tracks.
#ifndef VORNICK_CONVERT_NODETREE_H
#define VORNICK_CONVERT_NODETREE_H

#include "abc/AbcRecords.h"

#include <vector>

class CAbcModel;

struct NodeTreeEntry
{
    const AbcNode* node = nullptr;
    int parent = -1;                         // position of the parent; -1 for the root
    std::vector<const AbcNodeTrack*> tracks; // by animation of the model
};

std::vector<NodeTreeEntry> FlatNodeTree(const CAbcModel& model);

#endif
