#include "convert/NodeTree.h"

#include "abc/AbcModel.h"

namespace
{

void Collect(const AbcNode& node, int parent, std::vector<NodeTreeEntry>& out)
{
    const int self = static_cast<int>(out.size());
    out.push_back({&node, parent, {}});
    for (const AbcNode& child : node.children)
        Collect(child, self, out);
}

// A track tree has the node tree's shape, so its pre-order meets the nodes in list order.
void CollectTracks(const AbcNodeTrack& track, std::vector<NodeTreeEntry>& out, std::size_t& at)
{
    out[at++].tracks.push_back(&track);
    for (const AbcNodeTrack& child : track.children)
        CollectTracks(child, out, at);
}

} // namespace

std::vector<NodeTreeEntry> FlatNodeTree(const CAbcModel& model)
{
    std::vector<NodeTreeEntry> tree;
    Collect(model.m_rootNode, -1, tree);
    for (const AbcAnimation& animation : model.m_animations)
    {
        std::size_t at = 0;
        CollectTracks(animation.rootTrack, tree, at);
    }
    return tree;
}
