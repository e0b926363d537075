/*
 * Builds one mesh per node of the list, with positions from the file and normals from the static
 * import. BuildNodeMeshes checks that its inputs match in number, then for each node that owns
 * triangles goes through all of the file's and hands the node's own to AddTriangle. The n-th
 * triangle found for a node is paired with the n-th of the import's mesh, so both must pick
 * triangles by the same rule and in file order. The file vertex of each corner is recorded
 * alongside, for the morph targets to go by.
 */
#include "tools/abcimport/animated/GeometryMeshes.h"

#include "abc/AbcMessageText.h"
#include "tools/abcimport/output/ExportResult.h"

#include <iterator>
#include <limits>

namespace
{

// All three corners must belong to the node; a triangle whose corners name different nodes goes
// into no mesh here.
bool OwnedBy(const CAbcModel& model, const AbcTriangle& triangle, std::uint16_t index)
{
    for (const std::uint16_t corner : triangle.vertexIndex)
    {
        if (model.m_vertices[corner].nodeIndex != index)
            return false;
    }
    return true;
}

// The static import's normal is in the host's axes at rest; in node space it is turned back
// through the half turn and the node's rest rotation.
std::array<float, 3> NodeNormal(const std::array<float, 3>& shown, const Rotation& toNode)
{
    const double host[3] = {shown[0], shown[1], shown[2]};
    double node[3];
    Rotate(toNode, host, node);
    return {static_cast<float>(node[0]), static_cast<float>(node[1]), static_cast<float>(node[2])};
}

// Every corner gets a vertex and a normal of its own, so vertex v of the mesh is corner v % 3 of
// triangle v / 3, the same order as in cornerVertices.
void AddTriangle(HostMesh& mesh, std::span<const Vec3> unbakedPositions,
                 const AbcTriangle& triangle, const HostMesh& shown,
                 const HostTriangle& shownTriangle, const Rotation& toNode)
{
    HostTriangle added;
    for (int corner = 0; corner < 3; ++corner)
    {
        const Vec3& position = unbakedPositions[triangle.vertexIndex[corner]];
        HostVertex host;
        host.position = {position.x, position.y, position.z};
        host.texCoords = {triangle.uv[corner].u, triangle.uv[corner].v};
        added.vertexIndices[corner] = static_cast<msWord>(mesh.vertices.size());
        added.normalIndices[corner] = static_cast<msWord>(mesh.normals.size());
        mesh.vertices.push_back(host);
        mesh.normals.push_back(
            NodeNormal(shown.normals.at(shownTriangle.normalIndices[corner]), toNode));
    }
    mesh.triangles.push_back(added);
}

} // namespace

NodeMeshes BuildNodeMeshes(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                           const AnimatedNodeList& list, const std::vector<Rotation>& restRotations,
                           const HostModel& restImport)
{
    if (unbakedPositions.size() != model.m_vertexCount)
        throw CExportError("the positions given are of " + std::to_string(unbakedPositions.size()) +
                           " vertices, the file has " + std::to_string(model.m_vertexCount));
    if (restImport.meshes.size() != list.nodes.size())
        throw CExportError("the import made " + std::to_string(restImport.meshes.size()) +
                           " meshes of a file with " + std::to_string(list.nodes.size()) +
                           " nodes");
    NodeMeshes result;
    HostModel& host = result.host;
    host.materials = restImport.materials;
    result.cornerVertices.resize(list.nodes.size());
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
    {
        const AnimatedNode& entry = list.nodes[i];
        HostMesh& mesh = host.meshes.emplace_back();
        mesh.name = entry.name;
        mesh.materialIndex = 0;
        // The mesh stays in place, though empty, so that mesh i is still that of node i.
        if (!entry.ownsTriangles)
            continue;
        // A half turn undoes itself, so kHalfTurnY serves here without being inverted.
        const Rotation toNode = Compose(Inverse(restRotations[i]), kHalfTurnY);
        const HostMesh& shown = restImport.meshes[i];
        for (const AbcTriangle& triangle : model.m_triangles)
        {
            if (!OwnedBy(model, triangle, entry.node->index))
                continue;
            // Corners are numbered in 16 bits, as in the host model.
            if (mesh.vertices.size() + 3 > std::numeric_limits<msWord>::max() + 1u)
                throw CExportError("the node \"" + EscapedBytes(entry.name) +
                                   "\" has more triangles than one mesh can hold (" +
                                   std::to_string(mesh.vertices.size() / 3) + ")");
            // The number of triangles added so far is this one's place in the import's mesh; at()
            // throws when the import has fewer. The check above stops at 21845 triangles, or 65535
            // corners, so the casts to msWord in AddTriangle lose nothing.
            AddTriangle(mesh, unbakedPositions, triangle, shown,
                        shown.triangles.at(mesh.triangles.size()), toNode);
            result.cornerVertices[i].insert(result.cornerVertices[i].end(),
                                            std::begin(triangle.vertexIndex),
                                            std::end(triangle.vertexIndex));
        }
    }
    return result;
}
