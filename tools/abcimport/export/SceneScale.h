// The export library's scene made larger or smaller: every length times one factor, its
// directions and rotations as they are.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENESCALE_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENESCALE_H

#include <assimp/scene.h>

// Multiplies by `factor` (positive) the meshes' positions (their animated ones too), the
// translations of the nodes' transformations and of the bones' offset matrices, and the position
// keys; normals, rotations and scales stay, since a uniform scale commutes with them.
void ScaleScene(aiScene& scene, float factor);

#endif
