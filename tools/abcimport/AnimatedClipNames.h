// The export library's glTF writer keys animations by their names in the same table as its nodes
// and meshes, and fails the whole file when two keys meet; animation names are therefore made
// apart from those and from each other.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATEDCLIPNAMES_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATEDCLIPNAMES_H

#include <assimp/scene.h>

#include <string>
#include <vector>

// Renames, with a warning each, every animation whose name a node, mesh or material has, or an
// earlier animation.
void NameClipsApart(aiScene& scene, std::vector<std::string>& warnings);

#endif
