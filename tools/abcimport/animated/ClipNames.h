// Animation names apart from the names of nodes, meshes and materials and from each other, so
// that a viewer that lists them by name, or finds parts by name, never takes one for another.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_CLIPNAMES_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_CLIPNAMES_H

#include "tools/abcimport/gltf/GltfDocument.h"
#include "warning/Warning.h"

#include <string>
#include <vector>

// Renames, with a warning each, every animation whose name a node, mesh or material has (with or
// without "_node" or "_mesh", as some readers key them), or an earlier animation.
void NameClipsApart(gltf::Document& document, Warnings& warnings);

#endif
