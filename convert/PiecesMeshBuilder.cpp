/*
 * Build makes one placeholder material per distinct texture index, then gives each piece a mesh
 * whose material is its index's rank in the same sorted list. The ranks are right only if the host
 * model held no materials before. AddPieceMesh takes from PlanLevelVertices which corners share a
 * vertex, and adds vertices, normals and triangles accordingly.
 */
#include "convert/PiecesMeshBuilder.h"

#include "abc/AbcPiecesModel.h"
#include "convert/ConvertedSpace.h"
#include "convert/HostVertex.h"
#include "convert/PlaceholderMaterial.h"
#include "convert/SharedCorners.h"

#include <algorithm>
#include <string>

std::vector<std::uint16_t> CPiecesMeshBuilder::UsedTextures() const
{
    std::vector<std::uint16_t> textures;
    for (const AbcPiecesPiece& piece : m_model.m_pieces)
        textures.push_back(piece.textureIndex);
    std::sort(textures.begin(), textures.end());
    // Only neighbouring repeats are removed, hence the sort first: 7, 2, 7 becomes 2, 7, 7 and
    // then 2, 7.
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    return textures;
}

std::uint64_t CPiecesMeshBuilder::CountTriangles() const
{
    std::uint64_t sum = 0;
    for (const AbcPiecesPiece& piece : m_model.m_pieces)
        if (m_lod < piece.lods.size())
            sum += piece.lods[m_lod].triangles.size();
    return sum;
}

std::uint64_t CPiecesMeshBuilder::CountVertices() const
{
    // These are the file's records, not the host's vertices: without sharing, the host gets three
    // per triangle whatever this sum is.
    std::uint64_t sum = 0;
    for (const AbcPiecesPiece& piece : m_model.m_pieces)
        if (m_lod < piece.lods.size())
            sum += piece.lods[m_lod].vertices.size();
    return sum;
}

void CPiecesMeshBuilder::Build(msModel* hostModel) const
{
    const std::vector<std::uint16_t> textures = UsedTextures();
    for (std::size_t rank = 0; rank < textures.size(); ++rank)
    {
        // The first keeps the name of the one material of version 6; the others count on.
        const std::string name =
            rank == 0 ? std::string("Texture") : "Texture " + std::to_string(rank + 1);
        AddPlaceholderMaterial(hostModel, name.c_str());
    }
    for (const AbcPiecesPiece& piece : m_model.m_pieces)
    {
        // Every piece's index is in the list, so the search lands on it exactly: with textures 2
        // and 7, a piece of texture 7 gets material 1, named "Texture 2".
        const auto rank = std::lower_bound(textures.begin(), textures.end(), piece.textureIndex) -
                          textures.begin();
        AddPieceMesh(hostModel, piece, static_cast<int>(rank));
    }
}

void CPiecesMeshBuilder::AddPieceMesh(msModel* hostModel, const AbcPiecesPiece& piece,
                                      int material) const
{
    const int meshIndex = msModel_AddMesh(hostModel);
    msMesh* mesh = msModel_GetMeshAt(hostModel, meshIndex);
    msMesh_SetName(mesh, piece.name.text.GetString());
    msMesh_SetFlags(mesh, 0);
    msMesh_SetMaterialIndex(mesh, material);
    // The mesh is already added and named here, so meshes stay in step with the pieces even when
    // one lacks the level.
    if (m_lod >= piece.lods.size())
        return;
    const AbcPiecesLod& lod = piece.lods[m_lod];
    const LevelVertices plan = PlanLevelVertices(lod, m_share);
    // Each vertex is added at its first corner, so that unshared corners keep the host's order
    // of calls: three vertices, three normals, the triangle.
    std::size_t added = 0;
    for (std::size_t t = 0; t < lod.triangles.size(); ++t)
    {
        const std::array<std::uint16_t, 3> corners = ConvertedCorners(lod.triangles[t].vertexIndex);
        msWord vertexIndices[3];
        msWord normalIndices[3];
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            const auto h = static_cast<std::size_t>(plan.corners[t][corner]);
            // The plan numbers vertices by first use, so h is either the next number or one
            // already added. After corners 0, 1, 2, a triangle 2, 1, 3 adds only vertex 3. This
            // relies on the mesh starting empty.
            if (h == added)
            {
                const Vec3 p = ConvertedVector(lod.vertices[plan.fileVertex[h]].position);
                msVec3 position = {p.x, p.y, p.z};
                msVec2 uv = {plan.uv[h].u, plan.uv[h].v};
                AddHostVertex(mesh, position, uv);
                ++added;
            }
            vertexIndices[corner] = static_cast<msWord>(h);
        }
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            // Normals are added per corner even when the vertex is shared; they come from the file
            // vertex, in the same converted corner order as the plan.
            const Vec3 n = ConvertedVector(lod.vertices[corners[corner]].normal);
            msVec3 normal = {n.x, n.y, n.z};
            normalIndices[corner] = static_cast<msWord>(AddHostNormal(mesh, normal));
        }
        AddHostTriangle(mesh, vertexIndices, normalIndices);
    }
}
