/*
 * Lists the model's nodes in the order FlatNodeTree gives them and readies them for export.
 * ListNodes first gives each a name of its own, then settles who owns the triangles when nodes
 * share an index. The names come first because the warnings about sharing quote them.
 */
#include "tools/abcimport/animated/GeometryNodeList.h"

#include "convert/NodeTree.h"

#include <map>
#include <set>

namespace
{

void MakeNamesUnique(std::vector<AnimatedNode>& nodes, Warnings& warnings)
{
    std::set<std::string> used;
    // Gathers every stored name beforehand, so that a made-up name never takes that of a later
    // node: "a", "a", "a_2" become "a", "a_3", "a_2".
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
        warnings.push_back({WarningKind::NodeRenamed, entry.name, 0, 0, unique});
        entry.name = unique;
        taken.insert(unique);
    }
}

void AssignTriangleOwners(std::vector<AnimatedNode>& nodes, Warnings& warnings)
{
    // The first node listed with an index owns its triangles. The pointers hold because the vector
    // does not grow here.
    std::map<std::uint16_t, const AnimatedNode*> owners;
    for (AnimatedNode& entry : nodes)
    {
        const auto [owner, first] = owners.emplace(entry.node->index, &entry);
        if (first)
            continue;
        entry.ownsTriangles = false;
        warnings.push_back(
            {WarningKind::NodeSharesIndex, entry.name, entry.node->index, 0, owner->second->name});
    }
}

} // namespace

AnimatedNodeList ListNodes(const CAbcModel& model)
{
    AnimatedNodeList list;
    for (NodeTreeEntry& entry : FlatNodeTree(model))
        list.nodes.push_back({entry.node, entry.parent, entry.node->name.text.GetString(), true,
                              std::move(entry.tracks)});
    MakeNamesUnique(list.nodes, list.warnings);
    AssignTriangleOwners(list.nodes, list.warnings);
    return list;
}
