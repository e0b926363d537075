/*
 * Turns a host mesh's triangles into vertex and index data in a glTF document's buffer. Each
 * corner becomes a key of position, normal, texture coordinates and group, equal keys are welded
 * into one vertex, and the keys' floats are copied out one attribute at a time. Each view is
 * filled and closed before the next begins, giving positions, normals, texture coordinates, then
 * indices. GltfMeshBytes must be kept in step with that layout.
 */
#include "tools/abcimport/gltf/GltfMeshWriter.h"

#include "tools/abcimport/output/CornerWelder.h"
#include "tools/abcimport/output/ExportNormals.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace
{

// Position, normal and texture coordinates of one corner, kept apart by its group.
using MeshCornerKey = CornerKey<8>;

// AddGltfMesh relies on the order of the eight floats: position from 0, normal from 3, texture
// coordinates from 6. The group becomes the key's tag, so it keeps corners apart without reaching
// the buffer.
MeshCornerKey KeyOf(const HostMesh& mesh, const HostTriangle& triangle, int corner,
                    const Vector3& normal, std::uint32_t group)
{
    const HostVertex& v = mesh.vertices[triangle.vertexIndices[corner]];
    return {group,
            {v.position[0], v.position[1], v.position[2], normal[0], normal[1], normal[2],
             v.texCoords[0], v.texCoords[1]}};
}

CornerWelder<8> JoinCorners(const HostMesh& mesh, const std::vector<Vector3>& normals,
                            std::span<const std::uint32_t> groups)
{
    CornerWelder<8> joined(mesh.triangles.size() * 3);
    // Numbers the corners across all triangles: corner 1 of triangle 2 is 2 * 3 + 1 = 7. Normals,
    // and groups unless empty, must hold an entry for each.
    std::size_t at = 0;
    for (const HostTriangle& triangle : mesh.triangles)
    {
        for (int corner = 0; corner < 3; ++corner, ++at)
            joined.Add(KeyOf(mesh, triangle, corner, normals[at], groups.empty() ? 0 : groups[at]));
    }
    return joined;
}

// One attribute's floats of every vertex, from `first` on, `count` of them, as a view of its own.
int PutAttribute(gltf::Document& document, const std::vector<MeshCornerKey>& vertices,
                 std::size_t first, std::size_t count)
{
    const std::size_t begin = document.BeginView();
    for (const MeshCornerKey& vertex : vertices)
        document.Put(std::span<const float>(vertex.values.data() + first, count));
    return document.EndView(begin, gltf::BufferTarget::kArrayBuffer);
}

} // namespace

int PutIndexAccessor(gltf::Document& document, std::span<const std::uint32_t> indices,
                     std::size_t vertexCount)
{
    gltf::Accessor accessor;
    accessor.count = indices.size();
    const std::size_t begin = document.BeginView();
    // Sixteen bits hold the indices of all but the largest meshes, in half the bytes.
    if (vertexCount <= std::numeric_limits<std::uint16_t>::max())
    {
        // With at most 65535 vertices the highest index is 65534, so 65535, which glTF reserves in
        // this type, is not used.
        accessor.componentType = gltf::ComponentType::kUnsignedShort;
        for (const std::uint32_t index : indices)
            document.Put(static_cast<std::uint16_t>(index));
    }
    else
    {
        accessor.componentType = gltf::ComponentType::kUnsignedInt;
        document.Put(indices);
    }
    accessor.bufferView = document.EndView(begin, gltf::BufferTarget::kElementArrayBuffer);
    return document.AddAccessor(std::move(accessor));
}

std::size_t GltfMeshBytes(const HostMesh& mesh)
{
    // Counts the worst case, where no two corners share a vertex: 2 triangles have 6 corners and
    // give 6 * 36 + 12 = 228 bytes.
    const std::size_t corners = mesh.triangles.size() * 3;
    // Three float attributes of eight floats in all, indices of up to four bytes, and up to three
    // bytes of padding before each of the four views.
    return corners * (8 * sizeof(float) + sizeof(std::uint32_t)) + 4 * 3;
}

int AddGltfMesh(gltf::Document& document, const HostMesh& mesh, const std::string& name,
                int material, bool recomputeNormals, std::span<const std::uint32_t> cornerGroups,
                std::vector<std::uint32_t>* vertexGroups)
{
    // Tested before anything is appended; as a node's mesh index, -1 means no mesh.
    if (mesh.triangles.empty())
        return -1;
    const CornerWelder<8> joined = JoinCorners(
        mesh, recomputeNormals ? SmoothCornerNormals(mesh) : CornerNormals(mesh), cornerGroups);
    const std::vector<MeshCornerKey>& vertices = joined.Vertices();
    if (vertexGroups)
    {
        // Cleared so that entry i belongs to vertex i, whatever the caller's vector held.
        vertexGroups->clear();
        for (const MeshCornerKey& vertex : vertices)
            vertexGroups->push_back(vertex.tag);
    }
    const std::size_t count = vertices.size();
    gltf::Primitive primitive;
    primitive.material = material;
    // A braced list is evaluated left to right, so the views and accessors are appended in this
    // order. Only the positions ask for bounds, which glTF requires of them.
    primitive.attributes = {
        {"POSITION", document.AddFloatAccessor(PutAttribute(document, vertices, 0, 3), count,
                                               gltf::AccessorType::kVec3, true)},
        {"NORMAL", document.AddFloatAccessor(PutAttribute(document, vertices, 3, 3), count,
                                             gltf::AccessorType::kVec3, false)},
        {"TEXCOORD_0", document.AddFloatAccessor(PutAttribute(document, vertices, 6, 2), count,
                                                 gltf::AccessorType::kVec2, false)},
    };
    primitive.indices = PutIndexAccessor(document, joined.Indices(), count);
    gltf::Mesh& added = document.meshes.emplace_back();
    added.name = name;
    added.primitives.push_back(std::move(primitive));
    return static_cast<int>(document.meshes.size() - 1);
}
