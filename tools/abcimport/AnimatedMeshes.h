// The meshes of the animated export, one per node in pre-order, each in its node's own space:
// positions as the file holds them, normals turned so that at rest they show as in the static
// export, texture coordinates as the mesh builder passes them.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATEDMESHES_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATEDMESHES_H

#include "modellib/HostModel.h"
#include "tools/abcimport/AnimatedNodeList.h"
#include "tools/abcimport/AnimatedRotation.h"

#include <vector>

// `model` is loaded without the bake; `restRotations` holds each node's rotation relative to the
// model at rest. The meshes bind to material 0 and the model takes `materials` as they are.
HostModel BuildNodeMeshes(const CAbcModel& model, const AnimatedNodeList& list,
                          const std::vector<Rotation>& restRotations,
                          const std::deque<HostMaterial>& materials);

#endif
