// The whole model made larger or smaller: every length of a document times one factor, its
// directions and rotations as they are.
#ifndef VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFSCALE_H
#define VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFSCALE_H

#include "tools/abcimport/gltf/GltfDocument.h"

namespace gltf
{

// Multiplies by `factor` (positive) the positions and morph target displacements, the nodes'
// translations, the translation channels and the translations of the inverse bind matrices; a
// uniform scale commutes with every rotation and scale of the tree, so the skin still binds each
// vertex where it stood, times `factor`. Normals, rotations and scales stay.
void ScaleDocument(Document& document, float factor);

} // namespace gltf

#endif
