/*
 * Flattens a model's node tree into a pre-order list with each node's tracks, a unique name and
 * whether it owns its triangles. ListNodes fixes the order: Collect sets the positions that
 * CollectTracks counts through, and names are settled before AssignTriangleOwners so that its
 * warnings quote them as written. Entries point into the model, which must outlive the list.
 */
#include "tools/abcimport/animated/AnimatedNodeList.h"

#include "abc/AbcMessageText.h"

#include <map>
#include <set>

namespace
{

// Parents are stored as list indices and precede their children. A root with children A and B,
// where A has child C, gives root 0, A 1, C 2, B 3 with parents -1, 0, 1, 0.
void Collect(const AbcNode& node, int parent, std::vector<AnimatedNode>& out)
{
    const int self = static_cast<int>(out.size());
    out.push_back({&node, parent, node.name.text.GetString(), true, {}});
    for (const AbcNode& child : node.children)
        Collect(child, self, out);
}

// A track tree has the node tree's shape, so its pre-order meets the nodes in list order.
void CollectTracks(const AbcNodeTrack& track, std::vector<AnimatedNode>& out, std::size_t& at)
{
    // Each animation adds one track per node, so tracks[a] belongs to animation a.
    out[at++].tracks.push_back(&track);
    for (const AbcNodeTrack& child : track.children)
        CollectTracks(child, out, at);
}

std::string Quoted(const std::string& name)
{
    return "\"" + EscapedBytes(name) + "\"";
}

void MakeNamesUnique(std::vector<AnimatedNode>& nodes, std::vector<std::string>& warnings)
{
    // Holds all original names, so a made-up name can't take one that a later node bears: "arm",
    // "arm", "arm_2" become "arm", "arm_3", "arm_2".
    std::set<std::string> used;
    for (const AnimatedNode& entry : nodes)
        used.insert(entry.name);
    std::set<std::string> taken;
    for (AnimatedNode& entry : nodes)
    {
        if (!entry.name.empty() && taken.insert(entry.name).second)
            continue;
        const std::string base = entry.name.empty() ? "node" : entry.name;
        std::string unique = base;
        for (int n = 2; used.count(unique) || taken.count(unique); ++n)
            unique = base + "_" + std::to_string(n);
        warnings.push_back("a node named " + Quoted(entry.name) +
                           (entry.name.empty() ? " (no name)" : " (a name used before)") +
                           " is written as " + Quoted(unique));
        entry.name = unique;
        taken.insert(unique);
    }
}

void AssignTriangleOwners(std::vector<AnimatedNode>& nodes, std::vector<std::string>& warnings)
{
    std::map<std::uint16_t, const AnimatedNode*> owners;
    for (AnimatedNode& entry : nodes)
    {
        // emplace keeps the first entry of an index, so the earliest node in pre-order stays the
        // owner.
        const auto [owner, first] = owners.emplace(entry.node->index, &entry);
        if (first)
            continue;
        entry.ownsTriangles = false;
        warnings.push_back("node " + Quoted(entry.name) + " shares its index " +
                           std::to_string(entry.node->index) + " with node " +
                           Quoted(owner->second->name) + ", which alone keeps its triangles");
    }
}

} // namespace

AnimatedNodeList ListNodes(const CAbcModel& model)
{
    AnimatedNodeList list;
    Collect(model.m_rootNode, -1, list.nodes);
    for (const AbcAnimation& animation : model.m_animations)
    {
        std::size_t at = 0;
        CollectTracks(animation.rootTrack, list.nodes, at);
    }
    MakeNamesUnique(list.nodes, list.warnings);
    AssignTriangleOwners(list.nodes, list.warnings);
    return list;
}
