// The meshes of the animated export, one per node in pre-order, each in its node's own space:
// positions as the file holds them, the static import's normals turned so that at rest they show
// as there, texture coordinates as the mesh builder passes them.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATEDMESHES_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATEDMESHES_H

#include "modellib/HostModel.h"
#include "tools/abcimport/AnimatedNodeList.h"
#include "tools/abcimport/AnimatedRotation.h"

#include <span>
#include <vector>

// `model` is the static import's, `unbakedPositions` its vertices' positions before the bake, and
// `restImport` the host model the import built from it: one
// mesh per node in pre-order, whose triangles are those each node owns, in file order.
// `restRotations` holds each node's rotation relative to the model at rest. The meshes bind to
// material 0 and take the static import's materials as they are. Throws ExportError when a node
// has more triangles than a mesh numbers.
HostModel BuildNodeMeshes(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                          const AnimatedNodeList& list, const std::vector<Rotation>& restRotations,
                          const HostModel& restImport);

#endif
