#include "tools/abcimport/animated/ClipNames.h"

#include <set>

namespace
{

// A reader that keys a node or mesh by name takes the name, or the name with "_node" or "_mesh"
// when that is taken.
void Reserve(const std::string& name, std::set<std::string>& taken)
{
    taken.insert(name);
    taken.insert(name + "_node");
    taken.insert(name + "_mesh");
}

} // namespace

void NameClipsApart(gltf::Document& document, Warnings& warnings)
{
    std::set<std::string> taken;
    for (const gltf::Node& node : document.nodes)
        Reserve(node.name, taken);
    for (const gltf::Mesh& mesh : document.meshes)
        Reserve(mesh.name, taken);
    for (const gltf::Material& material : document.materials)
        Reserve(material.name, taken);
    for (gltf::Animation& clip : document.animations)
    {
        const std::string name = clip.name;
        std::string unique = name.empty() ? "animation" : name;
        for (int n = 2; taken.count(unique); ++n)
            unique = (name.empty() ? "animation" : name) + " (" + std::to_string(n) + ")";
        taken.insert(unique);
        if (unique == name)
            continue;
        warnings.push_back({WarningKind::ClipRenamed, name, 0, 0, unique});
        clip.name = unique;
    }
}
