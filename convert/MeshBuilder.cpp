#include "convert/MeshBuilder.h"

#include "abc/AbcModel.h"
#include "convert/HostVertex.h"

void CMeshBuilder::BuildNode(const AbcNode* node)
{
    if (!m_hostModel)
        return;
    BuildSubtree(node, CountTrianglesByIndex(*m_abcModel));
}

CMeshBuilder::TrianglesByIndex CMeshBuilder::CountTrianglesByIndex(const CAbcModel& model)
{
    TrianglesByIndex owned{};
    const AbcVertex* vertices = model.m_vertices.data();
    for (std::uint32_t t = 0; t < model.m_triangleCount; ++t)
    {
        const std::uint16_t* corners = model.m_triangles[t].vertexIndex;
        const std::uint8_t index = vertices[corners[0]].nodeIndex;
        if (vertices[corners[1]].nodeIndex != index || vertices[corners[2]].nodeIndex != index)
            continue;
        if (owned.count[index]++ == 0)
            owned.first[index] = t;
    }
    return owned;
}

namespace
{

std::uint64_t SumOwned(const AbcNode& node, const std::array<std::uint32_t, 256>& owned)
{
    std::uint64_t sum = node.index < owned.size() ? owned[node.index] : 0;
    for (const AbcNode& child : node.children)
        sum += SumOwned(child, owned);
    return sum;
}

} // namespace

std::uint64_t CMeshBuilder::CountBuiltTriangles(const CAbcModel& model, const AbcNode& root)
{
    return SumOwned(root, CountTrianglesByIndex(model).count);
}

void CMeshBuilder::BuildSubtree(const AbcNode* node, const TrianglesByIndex& owned)
{
    const int meshIndex = msModel_AddMesh(m_hostModel);
    msMesh* mesh = msModel_GetMeshAt(m_hostModel, meshIndex);
    msMesh_SetName(mesh, node->name.text.GetString());
    msMesh_SetFlags(mesh, 0);
    msMesh_SetMaterialIndex(mesh, 0);

    // The walk runs from the node's first triangle until it has them all, so a node that owns
    // none costs nothing and, as exporters keep a node's triangles together, the nodes' walks
    // together cover the triangles about once; the meshes come out the same.
    const bool hasIndex = node->index < owned.count.size();
    std::uint32_t left = hasIndex ? owned.count[node->index] : 0;
    const AbcVertex* vertices = m_abcModel->m_vertices.data();
    for (std::uint32_t t = hasIndex ? owned.first[node->index] : 0;
         t < m_abcModel->m_triangleCount && left != 0; ++t)
    {
        const AbcTriangle& triangle = m_abcModel->m_triangles[t];
        // The 8-bit node index widens without sign; the first corner of another node rejects.
        bool isOwned = true;
        for (int corner = 0; corner < 3 && isOwned; ++corner)
            isOwned = vertices[triangle.vertexIndex[corner]].nodeIndex == node->index;
        if (isOwned)
        {
            AddTriangle(mesh, triangle);
            --left;
        }
    }

    for (std::uint32_t i = 0; i < node->childCount; ++i)
        BuildSubtree(&node->children[i], owned);
}

void CMeshBuilder::AddTriangle(msMesh* mesh, const AbcTriangle& triangle)
{
    const AbcVertex* vertices = m_abcModel->m_vertices.data();
    msWord vertexIndices[3];
    msWord normalIndices[3];
    for (int corner = 0; corner < 3; ++corner)
    {
        const Vec3& p = vertices[triangle.vertexIndex[corner]].position;
        // A half turn about y: x and z change sign, so a zero becomes a negative zero.
        msVec3 position = {-p.x, p.y, -p.z};
        msVec2 uv = {triangle.uv[corner].u, triangle.uv[corner].v};
        vertexIndices[corner] = static_cast<msWord>(AddHostVertex(mesh, position, uv));
    }
    for (int corner = 0; corner < 3; ++corner)
    {
        // The normal takes the half turn with its position, after the bake's turns if it ran.
        const std::uint16_t v = triangle.vertexIndex[corner];
        Vec3 n;
        if (m_abcModel->m_bakedNormals.empty())
        {
            const std::int8_t* stored = vertices[v].normal;
            n = {static_cast<float>(stored[0]) / 128, static_cast<float>(stored[1]) / 128,
                 static_cast<float>(stored[2]) / 128};
        }
        else
        {
            n = m_abcModel->m_bakedNormals[v];
        }
        msVec3 normal = {-n.x, n.y, -n.z};
        normalIndices[corner] = static_cast<msWord>(AddHostNormal(mesh, normal));
    }
    AddHostTriangle(mesh, vertexIndices, normalIndices);
}
