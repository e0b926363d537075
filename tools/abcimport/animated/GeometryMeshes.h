// The meshes of the animated export, one per node in pre-order, each in its node's own space:
// positions as the file holds them (frame 0 of the first animation for the vertices of
// vertex-animated nodes), the static import's normals turned so that at rest they show as there,
// texture coordinates as the mesh builder passes them.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYMESHES_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYMESHES_H

#include "modellib/HostModel.h"
#include "tools/abcimport/animated/GeometryNodeList.h"
#include "tools/abcimport/animated/GltfRotation.h"

#include <cstdint>
#include <span>
#include <vector>

// `unbakedPositions` holds each vertex's position before the bake, `restImport` is the static
// import of the same file: one mesh per node in pre-order, whose triangles are those each node
// owns, in file order. `restRotations` holds each node's rotation relative to the model at rest.
// The meshes bind to material 0 and take the static import's materials as they are. Throws
// CExportError when the static import or the positions do not match the file, or a node has more
// triangles than a mesh numbers.
struct NodeMeshes
{
    HostModel host;
    // Per mesh, the file's vertex of each corner, triangle by triangle.
    std::vector<std::vector<std::uint16_t>> cornerVertices;
};

NodeMeshes BuildNodeMeshes(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                           const AnimatedNodeList& list, const std::vector<Rotation>& restRotations,
                           const HostModel& restImport);

#endif
