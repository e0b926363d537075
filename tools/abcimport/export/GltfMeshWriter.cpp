#include "tools/abcimport/export/GltfMeshWriter.h"

#include "tools/abcimport/export/ExportNormals.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

// Position, normal and texture coordinates of one corner, and its group: the key under which
// corners join.
struct CornerKey
{
    std::array<float, 8> values;
    std::uint32_t group = 0;

    bool operator==(const CornerKey&) const = default;
};

CornerKey KeyOf(const HostMesh& mesh, const HostTriangle& triangle, int corner,
                const Vector3& normal, std::uint32_t group)
{
    const HostVertex& v = mesh.vertices[triangle.vertexIndices[corner]];
    return {{v.position[0], v.position[1], v.position[2], normal[0], normal[1], normal[2],
             v.texCoords[0], v.texCoords[1]},
            group};
}

std::uint64_t Hash(const CornerKey& key)
{
    std::uint64_t hash = 14695981039346656037ull ^ key.group;
    for (const float value : key.values)
    {
        // Adding zero turns -0 into +0, which compares equal and so must hash alike.
        hash ^= std::bit_cast<std::uint32_t>(value + 0.0f);
        hash *= 1099511628211ull;
    }
    return hash ^ (hash >> 29);
}

// The corners of a mesh joined into vertices: each vertex is its first corner, and every corner
// names its vertex. One open-addressed table, sized once, finds the corners seen before.
struct JoinedCorners
{
    std::vector<CornerKey> vertices;
    std::vector<std::uint32_t> indices;
};

JoinedCorners JoinCorners(const HostMesh& mesh, const std::vector<Vector3>& normals,
                          std::span<const std::uint32_t> groups)
{
    constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    const std::size_t cornerCount = mesh.triangles.size() * 3;
    JoinedCorners joined;
    joined.vertices.reserve(cornerCount);
    joined.indices.reserve(cornerCount);
    const std::size_t capacity = std::bit_ceil(cornerCount * 2);
    std::vector<std::uint32_t> slots(capacity, kEmpty);
    std::size_t at = 0;
    for (const HostTriangle& triangle : mesh.triangles)
    {
        for (int corner = 0; corner < 3; ++corner, ++at)
        {
            const CornerKey key =
                KeyOf(mesh, triangle, corner, normals[at], groups.empty() ? 0 : groups[at]);
            std::size_t slot = Hash(key) & (capacity - 1);
            while (slots[slot] != kEmpty && joined.vertices[slots[slot]] != key)
                slot = (slot + 1) & (capacity - 1);
            if (slots[slot] == kEmpty)
            {
                slots[slot] = static_cast<std::uint32_t>(joined.vertices.size());
                joined.vertices.push_back(key);
            }
            joined.indices.push_back(slots[slot]);
        }
    }
    return joined;
}

// One attribute's floats of every vertex, from `first` on, `count` of them, as a view of its own.
int PutAttribute(gltf::Document& document, const std::vector<CornerKey>& vertices,
                 std::size_t first, std::size_t count)
{
    const std::size_t begin = document.BeginView();
    for (const CornerKey& vertex : vertices)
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
    const std::size_t corners = mesh.triangles.size() * 3;
    // Three float attributes of eight floats in all, indices of up to four bytes, and up to three
    // bytes of padding before each of the four views.
    return corners * (8 * sizeof(float) + sizeof(std::uint32_t)) + 4 * 3;
}

int AddGltfMesh(gltf::Document& document, const HostMesh& mesh, const std::string& name,
                int material, bool recomputeNormals, std::span<const std::uint32_t> cornerGroups,
                std::vector<std::uint32_t>* vertexGroups)
{
    if (mesh.triangles.empty())
        return -1;
    const JoinedCorners joined = JoinCorners(
        mesh, recomputeNormals ? SmoothCornerNormals(mesh) : CornerNormals(mesh), cornerGroups);
    if (vertexGroups)
    {
        vertexGroups->clear();
        for (const CornerKey& vertex : joined.vertices)
            vertexGroups->push_back(vertex.group);
    }
    const std::size_t count = joined.vertices.size();
    gltf::Primitive primitive;
    primitive.material = material;
    primitive.attributes = {
        {"POSITION", document.AddFloatAccessor(PutAttribute(document, joined.vertices, 0, 3), count,
                                               gltf::AccessorType::kVec3, true)},
        {"NORMAL", document.AddFloatAccessor(PutAttribute(document, joined.vertices, 3, 3), count,
                                             gltf::AccessorType::kVec3, false)},
        {"TEXCOORD_0", document.AddFloatAccessor(PutAttribute(document, joined.vertices, 6, 2),
                                                 count, gltf::AccessorType::kVec2, false)},
    };
    primitive.indices = PutIndexAccessor(document, joined.indices, joined.vertices.size());
    gltf::Mesh& added = document.meshes.emplace_back();
    added.name = name;
    added.primitives.push_back(std::move(primitive));
    return static_cast<int>(document.meshes.size() - 1);
}
