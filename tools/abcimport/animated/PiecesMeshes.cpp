/*
 * Writes one level of detail of a model as skinned glTF meshes, one for each piece that has
 * triangles there. The stored level supplies the vertex indices and weights, while the static
 * import of the same level supplies positions, normals, texture coordinates and material; the two
 * are matched by piece, triangle and corner position. JoinCorners welds the corners into parallel
 * arrays, which AddSkinnedMeshes then writes as one view per attribute plus the indices.
 * SkinnedMeshBytes works out buffer space from the triangle counts alone.
 */
#include "tools/abcimport/animated/PiecesMeshes.h"

#include "convert/ConvertedSpace.h"
#include "convert/SkinWeights.h"
#include "tools/abcimport/gltf/GltfMeshWriter.h"
#include "tools/abcimport/output/CornerWelder.h"
#include "tools/abcimport/output/ExportNormals.h"
#include "tools/abcimport/output/ExportResult.h"

namespace
{

// The four attribute arrays run in parallel, entry i of each describing written vertex i;
// `indices` holds three such positions per triangle.
struct SkinnedVertices
{
    std::vector<std::array<float, 3>> positions, normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<SkinWeights> weights;
    std::vector<std::uint32_t> indices;
};

template <typename T> int PutView(gltf::Document& document, const std::vector<T>& values)
{
    const std::size_t begin = document.BeginView();
    // The values are written as one packed run, so T has to be a plain array of components with
    // nothing else in it.
    document.Put(std::span<const T>(values));
    return document.EndView(begin, gltf::BufferTarget::kArrayBuffer);
}

// Joint indices in one byte where every node fits, otherwise in two.
int PutJoints(gltf::Document& document, const SkinnedVertices& vertices, std::size_t nodeCount)
{
    gltf::Accessor accessor;
    accessor.count = vertices.weights.size();
    accessor.type = gltf::AccessorType::kVec4;
    const std::size_t begin = document.BeginView();
    // With 256 nodes the highest joint index is 255 and still fits a byte; a 257th node needs
    // index 256 and so two bytes.
    const bool bytes = nodeCount <= 256;
    accessor.componentType =
        bytes ? gltf::ComponentType::kUnsignedByte : gltf::ComponentType::kUnsignedShort;
    for (const SkinWeights& weights : vertices.weights)
        for (const std::uint16_t joint : weights.joints)
        {
            if (bytes)
                document.Put(static_cast<std::uint8_t>(joint));
            else
                document.Put(joint);
        }
    accessor.bufferView = document.EndView(begin, gltf::BufferTarget::kArrayBuffer);
    return document.AddAccessor(std::move(accessor));
}

// A written vertex is the stored vertex it comes from, with the normal and texture coordinates of
// the corners that share it.
SkinnedVertices JoinCorners(const AbcPiecesLod& lod, const HostMesh& host,
                            const std::vector<Vector3>& normals)
{
    SkinnedVertices out;
    // Three corners per triangle is the most that can be added, reached when no corner is shared.
    CornerWelder<5> welder(lod.triangles.size() * 3);
    for (std::size_t t = 0; t < lod.triangles.size(); ++t)
    {
        // The stored indices are put in the converted corner order, so that stored[c] and the host
        // triangle's corner c mean the same corner. Using the file's order directly could pair a
        // vertex with another one's weights.
        const std::array<std::uint16_t, 3> stored = ConvertedCorners(lod.triangles[t].vertexIndex);
        const HostTriangle& triangle = host.triangles[t];
        for (int c = 0; c < 3; ++c)
        {
            const Vector3& normal = normals[3 * t + static_cast<std::size_t>(c)];
            const HostVertex& vertex = host.vertices[triangle.vertexIndices[c]];
            // The stored index in the key keeps apart two stored vertices that agree in normal and
            // texture coordinates but may differ in position or weights. A stored vertex on a hard
            // edge or texture seam is written once for each distinct combination.
            const CornerKey<5> key{
                stored[c],
                {normal[0], normal[1], normal[2], vertex.texCoords[0], vertex.texCoords[1]}};
            // Attributes are appended only for a new key, which keeps the arrays in step with the
            // numbers the welder gives out.
            if (welder.Add(key).added)
            {
                out.positions.push_back(vertex.position);
                out.normals.push_back(normal);
                out.texCoords.push_back(vertex.texCoords);
                out.weights.push_back(FourLargestWeights(lod.vertices[stored[c]]));
            }
        }
    }
    out.indices = welder.Indices();
    return out;
}

} // namespace

std::size_t SkinnedMeshBytes(const CAbcPiecesModel& model, std::uint32_t lod)
{
    // Corners are counted as if none were shared, at 60 bytes each: 48 for the floats, 8 for
    // joints and 4 for the index. A piece without this level adds nothing.
    std::size_t corners = 0;
    for (const AbcPiecesPiece& piece : model.m_pieces)
        if (lod < piece.lods.size())
            corners += piece.lods[lod].triangles.size() * 3;
    // Position, normal, texture coordinates and weights (12 floats), joints of up to 8 bytes and
    // an index of up to 4, with up to three bytes of padding before each of the six views.
    return corners * (12 * sizeof(float) + 8 + 4) + 6 * 3;
}

std::vector<int> AddSkinnedMeshes(gltf::Document& document, const CAbcPiecesModel& model,
                                  std::uint32_t lod, const HostModel& levelImport,
                                  const std::vector<std::string>& names, bool recomputeNormals,
                                  Warnings& warnings)
{
    // Pieces, imported meshes and names are matched by position alone, so a differing count would
    // pair the wrong ones.
    if (levelImport.meshes.size() != model.m_pieces.size())
        throw CExportError("the static import does not hold one mesh per piece");
    std::vector<int> meshes;
    std::size_t moreThanFour = 0, withoutBias = 0;
    for (std::size_t p = 0; p < model.m_pieces.size(); ++p)
    {
        const AbcPiecesPiece& piece = model.m_pieces[p];
        const HostMesh& host = levelImport.meshes[p];
        // A piece that lacks this level counts as having no triangles, and its imported mesh must
        // then be empty too.
        const std::size_t triangles =
            lod < piece.lods.size() ? piece.lods[lod].triangles.size() : 0;
        if (host.triangles.size() != triangles)
            throw CExportError("the static import of the mesh \"" + names[p] +
                               "\" does not match its level of detail");
        for (const AbcPiecesVertex& vertex : lod < piece.lods.size()
                                                 ? std::span(piece.lods[lod].vertices)
                                                 : std::span<const AbcPiecesVertex>())
        {
            // Weights are worked out here as well as in JoinCorners because that one sees a stored
            // vertex once per written copy, and never sees one that no triangle uses. This loop
            // also runs ahead of the skip for pieces without triangles, so their vertices are
            // counted.
            const SkinWeights weights = FourLargestWeights(vertex);
            moreThanFour += weights.moreThanFour ? 1 : 0;
            withoutBias += weights.withoutBias ? 1 : 0;
        }
        if (triangles == 0)
        {
            // The placeholder keeps the result indexed by piece; callers have to test for -1
            // before using an entry as a mesh index.
            meshes.push_back(-1);
            continue;
        }
        // Either choice of normals is read as three per triangle, corner c of triangle t at 3 * t
        // + c.
        const SkinnedVertices vertices =
            JoinCorners(piece.lods[lod], host,
                        recomputeNormals ? SmoothCornerNormals(host) : CornerNormals(host));
        const std::size_t count = vertices.positions.size();
        std::vector<std::array<float, 4>> weightValues;
        weightValues.reserve(count);
        // SkinWeights holds joints and flags beside the weights, so the weights are copied out
        // into a packed array that PutView can write.
        for (const SkinWeights& weights : vertices.weights)
            weightValues.push_back(weights.weights);

        gltf::Primitive primitive;
        primitive.material = host.materialIndex;
        // A braced list is evaluated from left to right, so the views and accessors enter the
        // document in the order listed here.
        primitive.attributes = {
            {"POSITION", document.AddFloatAccessor(PutView(document, vertices.positions), count,
                                                   gltf::AccessorType::kVec3, true)},
            {"NORMAL", document.AddFloatAccessor(PutView(document, vertices.normals), count,
                                                 gltf::AccessorType::kVec3, false)},
            {"TEXCOORD_0", document.AddFloatAccessor(PutView(document, vertices.texCoords), count,
                                                     gltf::AccessorType::kVec2, false)},
            {"JOINTS_0", PutJoints(document, vertices, model.m_nodes.size())},
            {"WEIGHTS_0", document.AddFloatAccessor(PutView(document, weightValues), count,
                                                    gltf::AccessorType::kVec4, false)},
        };
        primitive.indices = PutIndexAccessor(document, vertices.indices, vertices.positions.size());
        gltf::Mesh& mesh = document.meshes.emplace_back();
        mesh.name = names[p];
        mesh.primitives.push_back(std::move(primitive));
        // Taken from the document's mesh count, not from `p`, since skipped pieces add no mesh: if
        // only piece 0 of three is empty and the document had no meshes, the result is -1, 0, 1.
        meshes.push_back(static_cast<int>(document.meshes.size() - 1));
    }
    // Counted over the level's stored vertices, each once however many corners share it.
    if (moreThanFour)
        warnings.push_back({WarningKind::WeightsCut, {}, 0, moreThanFour});
    if (withoutBias)
        warnings.push_back({WarningKind::VerticesWithoutBias, {}, 0, withoutBias});
    return meshes;
}
