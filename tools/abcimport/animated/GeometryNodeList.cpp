#include "tools/abcimport/animated/GeometryNodeList.h"

#include "abc/AbcMessageText.h"
#include "convert/NodeTree.h"

#include <map>
#include <set>

namespace
{

std::string Quoted(const std::string& name)
{
    return "\"" + EscapedBytes(name) + "\"";
}

void MakeNamesUnique(std::vector<AnimatedNode>& nodes, std::vector<std::string>& warnings)
{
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
    for (NodeTreeEntry& entry : FlatNodeTree(model))
        list.nodes.push_back({entry.node, entry.parent, entry.node->name.text.GetString(), true,
                              std::move(entry.tracks)});
    MakeNamesUnique(list.nodes, list.warnings);
    AssignTriangleOwners(list.nodes, list.warnings);
    return list;
}
