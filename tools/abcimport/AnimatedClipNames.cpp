/*
 * Makes clip names unique within one set of strings. NameClipsApart first fills the set from the
 * node tree, the meshes and the materials, each name with its suffixed forms, and only then walks
 * the animations, adding each final name so that later clips avoid it too.
 */
#include "tools/abcimport/AnimatedClipNames.h"

#include <set>

namespace
{

// The writer's keys for a node or mesh are its name, or the name with "_node" or "_mesh" when
// that is taken.
void Reserve(const aiString& name, std::set<std::string>& taken)
{
    const std::string text = name.C_Str();
    taken.insert(text);
    taken.insert(text + "_node");
    taken.insert(text + "_mesh");
}

void ReserveTree(const aiNode& node, std::set<std::string>& taken)
{
    Reserve(node.mName, taken);
    for (unsigned c = 0; c < node.mNumChildren; ++c)
        ReserveTree(*node.mChildren[c], taken);
}

} // namespace

void NameClipsApart(aiScene& scene, std::vector<std::string>& warnings)
{
    std::set<std::string> taken;
    ReserveTree(*scene.mRootNode, taken);
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        Reserve(scene.mMeshes[m]->mName, taken);
    for (unsigned m = 0; m < scene.mNumMaterials; ++m)
        Reserve(scene.mMaterials[m]->GetName(), taken);
    for (unsigned a = 0; a < scene.mNumAnimations; ++a)
    {
        aiAnimation& clip = *scene.mAnimations[a];
        const std::string name = clip.mName.C_Str();
        std::string unique = name.empty() ? "animation" : name;
        // Counts up from 2 until a name is free: a second "run" becomes "run (2)", a third "run
        // (3)". A nameless clip starts from "animation", so it is renamed and warned of even
        // without a clash.
        for (int n = 2; taken.count(unique); ++n)
            unique = (name.empty() ? "animation" : name) + " (" + std::to_string(n) + ")";
        taken.insert(unique);
        if (unique == name)
            continue;
        warnings.push_back("the animation \"" + name + "\" is written as \"" + unique + "\"" +
                           (name.empty()
                                ? " (it has no name)"
                                : " (a node, mesh, material or earlier animation has that name)"));
        clip.mName = aiString(unique);
    }
}
