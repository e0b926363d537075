/*
 * Turns models written as plain values into real host models through the library's setters, so
 * that a test can state a model, sound or broken, as data. Build appends materials, meshes and
 * joints to the model it is given, then sets the timeline and the comment. It checks nothing
 * itself: bones and indices out of range are handed on as written, which the refusal tests depend
 * on. Triangle3 supplies the small mesh that such tests start from.
 */
#include "tests/export/HostModelBuilder.h"

namespace host
{

void Model::Build(msModel* model) const
{
    for (const std::string& name : materials)
        msMaterial_SetName(msModel_GetMaterialAt(model, msModel_AddMaterial(model)), name.c_str());
    for (const Mesh& m : meshes)
    {
        msMesh* mesh = msModel_GetMeshAt(model, msModel_AddMesh(model));
        msMesh_SetName(mesh, m.name.c_str());
        msMesh_SetMaterialIndex(mesh, m.material);
        for (const Vertex& v : m.vertices)
        {
            const int index = msMesh_AddVertex(mesh);
            msVertex* vertex = msMesh_GetVertexAt(mesh, index);
            // Copies, because the setters take pointers to non-const data and Build is const. The
            // loops below that take their items by value do so for the same reason.
            std::array<float, 3> p = v.position;
            std::array<float, 2> uv = v.uv;
            msVertex_SetVertex(vertex, p.data());
            msVertex_SetTexCoords(vertex, uv.data());
            // The main bone goes through a char, so it must fit one; the extra bones below are
            // passed as int.
            msVertex_SetBoneIndex(vertex, static_cast<char>(v.bone));
            msVertexEx* ex = msMesh_GetVertexExAt(mesh, index);
            for (int k = 0; k < 3; ++k)
            {
                msVertexEx_SetBoneIndices(ex, k, v.moreBones[static_cast<std::size_t>(k)]);
                msVertexEx_SetBoneWeights(ex, k, v.weights[static_cast<std::size_t>(k)]);
            }
            msVertexEx_SetExtra(ex, 0, v.extra);
        }
        for (std::array<float, 3> n : m.normals)
            msMesh_SetVertexNormalAt(mesh, msMesh_AddVertexNormal(mesh), n.data());
        for (Triangle t : m.triangles)
        {
            msTriangle* triangle = msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh));
            msTriangle_SetVertexIndices(triangle, t.vertices.data());
            msTriangle_SetNormalIndices(triangle, t.normals.data());
        }
    }
    for (const Joint& j : joints)
    {
        msBone* bone = msModel_GetBoneAt(model, msModel_AddBone(model));
        msBone_SetName(bone, j.name.c_str());
        msBone_SetParentName(bone, j.parent.c_str());
        std::array<float, 3> p = j.position, r = j.rotation;
        msBone_SetPosition(bone, p.data());
        msBone_SetRotation(bone, r.data());
        for (Key k : j.positionKeys)
            msBone_AddPositionKey(bone, k.frame, k.value.data());
        for (Key k : j.rotationKeys)
            msBone_AddRotationKey(bone, k.frame, k.value.data());
    }
    msModel_SetTotalFrames(model, totalFrames);
    msModel_SetComment(model, comment.c_str());
}

Mesh Triangle3(const std::string& name, std::array<Vertex, 3> vertices)
{
    Mesh mesh;
    mesh.name = name;
    mesh.vertices.assign(vertices.begin(), vertices.end());
    // Three different normals, one for each corner: corner 1 gets (0, 1, 0), so swapped normal
    // indices would show in a result.
    mesh.normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    mesh.triangles = {{{0, 1, 2}, {0, 1, 2}}};
    return mesh;
}

} // namespace host
