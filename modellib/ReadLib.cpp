// The functions an export reads a model's meshes and materials back with, which every modeller
// has. A null handle reads as an empty element and leaves the caller's buffers as they were;
// nothing here changes the model.
#include "modellib/ReadHelpers.h"

using namespace modellib;

extern "C"
{

    MSLIB_API int MSLIB_CALL msModel_GetMeshCount(msModel* model)
    {
        // Read makes the handle const before converting it and calls the lambda for a non-null one
        // only; the last argument is the answer for null, here a count of 0.
        return Read(
            model, [](const HostModel& m) { return CountOf(m.meshes.size()); }, 0);
    }

    MSLIB_API int MSLIB_CALL msModel_GetMaterialCount(msModel* model)
    {
        return Read(
            model, [](const HostModel& m) { return CountOf(m.materials.size()); }, 0);
    }

    // maxLength counts the closing zero: with 4, the name "Stone" arrives as "Sto" and a zero.
    // With 0 or less the buffer is left untouched.
    MSLIB_API void MSLIB_CALL msMaterial_GetName(msMaterial* material, char* name, int maxLength)
    {
        if (const HostMaterial* host = FromHandle(material))
            CopyOut(host->name, name, maxLength);
    }

    MSLIB_API void MSLIB_CALL msMaterial_GetDiffuseTexture(msMaterial* material, char* name,
                                                           int maxLength)
    {
        // A material with an empty texture name still gets its closing zero written, so the caller
        // reads an empty string and not what the buffer held before.
        if (const HostMaterial* host = FromHandle(material))
            CopyOut(host->diffuseTexture, name, maxLength);
    }

    MSLIB_API void MSLIB_CALL msMesh_GetName(msMesh* mesh, char* name, int maxLength)
    {
        if (const HostMesh* host = FromHandle(mesh))
            CopyOut(host->name, name, maxLength);
    }

    MSLIB_API unsigned char MSLIB_CALL msMesh_GetFlags(msMesh* mesh)
    {
        // Read's result type is deduced from the fallback, so the cast keeps it an unsigned char;
        // a plain 0 would make it int.
        return Read(
            mesh, [](const HostMesh& m) { return m.flags; }, static_cast<unsigned char>(0));
    }

    MSLIB_API int MSLIB_CALL msMesh_GetMaterialIndex(msMesh* mesh)
    {
        // The fallback is -1, the host's "no material", because 0 would name the first material.
        return Read(
            mesh, [](const HostMesh& m) { return m.materialIndex; }, -1);
    }

    MSLIB_API int MSLIB_CALL msMesh_GetVertexCount(msMesh* mesh)
    {
        return Read(
            mesh, [](const HostMesh& m) { return CountOf(m.vertices.size()); }, 0);
    }

    MSLIB_API int MSLIB_CALL msMesh_GetVertexNormalCount(msMesh* mesh)
    {
        // Normals are counted apart from vertices: triangles index the two lists separately, so
        // the counts may differ.
        return Read(
            mesh, [](const HostMesh& m) { return CountOf(m.normals.size()); }, 0);
    }

    MSLIB_API void MSLIB_CALL msMesh_GetVertexNormalAt(msMesh* mesh, int index, msVec3 normal)
    {
        const HostMesh* host = FromHandle(mesh);
        // The null test must come first, since the last one reads through host. With 3 normals,
        // indices 0 to 2 pass; 3 or -1 leaves the caller's vector as it was.
        if (host == nullptr || index < 0 || static_cast<std::size_t>(index) >= host->normals.size())
            return;
        // This overload of CopyOut takes its length from the stored array, so three floats are
        // written and the caller must have room for them.
        CopyOut(host->normals[static_cast<std::size_t>(index)], normal);
    }

    MSLIB_API int MSLIB_CALL msMesh_GetTriangleCount(msMesh* mesh)
    {
        return Read(
            mesh, [](const HostMesh& m) { return CountOf(m.triangles.size()); }, 0);
    }

    MSLIB_API unsigned char MSLIB_CALL msVertex_GetFlags(msVertex* vertex)
    {
        return Read(
            vertex, [](const HostVertex& v) { return v.flags; }, static_cast<unsigned char>(0));
    }

    MSLIB_API void MSLIB_CALL msVertex_GetVertex(msVertex* vertex, msVec3 position)
    {
        if (const HostVertex* host = FromHandle(vertex))
            CopyOut(host->position, position);
    }

    MSLIB_API void MSLIB_CALL msVertex_GetTexCoords(msVertex* vertex, msVec2 texCoords)
    {
        if (const HostVertex* host = FromHandle(vertex))
            CopyOut(host->texCoords, texCoords);
    }

    MSLIB_API int MSLIB_CALL msVertex_GetBoneIndex(msVertex* vertex)
    {
        return Read(
            vertex, [](const HostVertex& v) { return static_cast<int>(v.boneIndex); }, -1);
    }

    MSLIB_API void MSLIB_CALL msTriangle_GetVertexIndices(msTriangle* triangle, msWord indices[3])
    {
        // The [3] in the signature is only a pointer to the compiler; three words are written
        // whatever the caller passed.
        if (const HostTriangle* host = FromHandle(triangle))
            CopyOut(host->vertexIndices, indices);
    }

    MSLIB_API void MSLIB_CALL msTriangle_GetNormalIndices(msTriangle* triangle, msWord indices[3])
    {
        // These index the mesh's normals, not its vertices.
        if (const HostTriangle* host = FromHandle(triangle))
            CopyOut(host->normalIndices, indices);
    }

} // extern "C"
