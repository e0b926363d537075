// The functions an export reads a model back with. A null handle reads as an empty element and
// leaves the caller's buffers as they were; nothing here changes the model.
#include "modellib/Handles.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace
{

int CountOf(std::size_t size)
{
    return static_cast<int>(size);
}

// Copies at most maxLength - 1 bytes and a closing zero; an empty or missing buffer gets nothing.
void CopyOut(const std::string& text, char* buffer, int maxLength)
{
    if (buffer == nullptr || maxLength <= 0)
        return;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(maxLength - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

template <std::size_t N, class T> void CopyOut(const std::array<T, N>& values, T* out)
{
    if (out != nullptr)
        std::copy_n(values.begin(), N, out);
}

template <class Handle, class Reader, class Result>
Result Read(Handle* handle, Reader read, Result otherwise)
{
    const auto* host = FromHandle(static_cast<const Handle*>(handle));
    return host != nullptr ? read(*host) : otherwise;
}

bool IsSlot(int slot)
{
    return slot >= 0 && slot < 3;
}

template <class Key, class List> Key* KeyAt(msBone* bone, List HostBone::*keys, int index)
{
    HostBone* host = FromHandle(bone);
    if (host == nullptr || index < 0 || static_cast<std::size_t>(index) >= (host->*keys).size())
        return nullptr;
    return reinterpret_cast<Key*>(&(host->*keys)[static_cast<std::size_t>(index)]);
}

} // namespace

extern "C"
{

    MSLIB_API int MSLIB_CALL msModel_GetMeshCount(msModel* model)
    {
        return Read(
            model, [](const HostModel& m) { return CountOf(m.meshes.size()); }, 0);
    }

    MSLIB_API int MSLIB_CALL msModel_GetMaterialCount(msModel* model)
    {
        return Read(
            model, [](const HostModel& m) { return CountOf(m.materials.size()); }, 0);
    }

    MSLIB_API void MSLIB_CALL msMaterial_GetName(msMaterial* material, char* name, int maxLength)
    {
        if (const HostMaterial* host = FromHandle(material))
            CopyOut(host->name, name, maxLength);
    }

    MSLIB_API void MSLIB_CALL msMaterial_GetDiffuseTexture(msMaterial* material, char* name,
                                                           int maxLength)
    {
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
        return Read(
            mesh, [](const HostMesh& m) { return m.flags; }, static_cast<unsigned char>(0));
    }

    MSLIB_API int MSLIB_CALL msMesh_GetMaterialIndex(msMesh* mesh)
    {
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
        return Read(
            mesh, [](const HostMesh& m) { return CountOf(m.normals.size()); }, 0);
    }

    MSLIB_API void MSLIB_CALL msMesh_GetVertexNormalAt(msMesh* mesh, int index, msVec3 normal)
    {
        const HostMesh* host = FromHandle(mesh);
        if (host == nullptr || index < 0 || static_cast<std::size_t>(index) >= host->normals.size())
            return;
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
        if (const HostTriangle* host = FromHandle(triangle))
            CopyOut(host->vertexIndices, indices);
    }

    MSLIB_API void MSLIB_CALL msTriangle_GetNormalIndices(msTriangle* triangle, msWord indices[3])
    {
        if (const HostTriangle* host = FromHandle(triangle))
            CopyOut(host->normalIndices, indices);
    }

    MSLIB_API int MSLIB_CALL msModel_GetBoneCount(msModel* model)
    {
        return Read(
            model, [](const HostModel& m) { return CountOf(m.bones.size()); }, 0);
    }

    MSLIB_API void MSLIB_CALL msBone_GetName(msBone* bone, char* name, int maxLength)
    {
        if (const HostBone* host = FromHandle(bone))
            CopyOut(host->name, name, maxLength);
    }

    MSLIB_API void MSLIB_CALL msBone_GetParentName(msBone* bone, char* parentName, int maxLength)
    {
        if (const HostBone* host = FromHandle(bone))
            CopyOut(host->parentName, parentName, maxLength);
    }

    MSLIB_API int MSLIB_CALL msBone_GetFlags(msBone* bone)
    {
        return Read(
            bone, [](const HostBone& b) { return b.flags; }, 0);
    }

    MSLIB_API void MSLIB_CALL msBone_GetPosition(msBone* bone, msVec3 position)
    {
        if (const HostBone* host = FromHandle(bone))
            CopyOut(host->position, position);
    }

    MSLIB_API void MSLIB_CALL msBone_GetRotation(msBone* bone, msVec3 rotation)
    {
        if (const HostBone* host = FromHandle(bone))
            CopyOut(host->rotation, rotation);
    }

    MSLIB_API int MSLIB_CALL msBone_GetPositionKeyCount(msBone* bone)
    {
        return Read(
            bone, [](const HostBone& b) { return CountOf(b.positionKeys.size()); }, 0);
    }

    MSLIB_API msPositionKey* MSLIB_CALL msBone_GetPositionKeyAt(msBone* bone, int index)
    {
        return KeyAt<msPositionKey>(bone, &HostBone::positionKeys, index);
    }

    MSLIB_API int MSLIB_CALL msBone_GetRotationKeyCount(msBone* bone)
    {
        return Read(
            bone, [](const HostBone& b) { return CountOf(b.rotationKeys.size()); }, 0);
    }

    MSLIB_API msRotationKey* MSLIB_CALL msBone_GetRotationKeyAt(msBone* bone, int index)
    {
        return KeyAt<msRotationKey>(bone, &HostBone::rotationKeys, index);
    }

    MSLIB_API int MSLIB_CALL msModel_GetTotalFrames(msModel* model)
    {
        return Read(
            model, [](const HostModel& m) { return m.totalFrames; }, 0);
    }

    MSLIB_API int MSLIB_CALL msModel_GetFrame(msModel* model)
    {
        return Read(
            model, [](const HostModel& m) { return m.frame; }, 0);
    }

    MSLIB_API int MSLIB_CALL msModel_GetComment(msModel* model, char* comment, int maxLength)
    {
        const HostModel* host = FromHandle(model);
        if (host == nullptr)
            return 0;
        CopyOut(host->comment, comment, maxLength);
        return CountOf(host->comment.size());
    }

    MSLIB_API int MSLIB_CALL msVertexEx_GetBoneIndices(msVertexEx* vertex, int slot)
    {
        const HostVertexEx* host = FromHandle(vertex);
        if (host == nullptr || !IsSlot(slot))
            return -1;
        return host->boneIndices[static_cast<std::size_t>(slot)];
    }

    MSLIB_API int MSLIB_CALL msVertexEx_GetBoneWeights(msVertexEx* vertex, int slot)
    {
        const HostVertexEx* host = FromHandle(vertex);
        if (host == nullptr || !IsSlot(slot))
            return 0;
        return host->boneWeights[static_cast<std::size_t>(slot)];
    }

    MSLIB_API unsigned int MSLIB_CALL msVertexEx_SetExtra(msVertexEx* vertex, int index,
                                                          unsigned int extra)
    {
        HostVertexEx* host = FromHandle(vertex);
        if (host == nullptr || index != 0)
            return 0;
        host->extra = extra;
        return extra;
    }

    MSLIB_API unsigned int MSLIB_CALL msVertexEx_GetExtra(msVertexEx* vertex, int index)
    {
        const HostVertexEx* host = FromHandle(vertex);
        return host != nullptr && index == 0 ? host->extra : 0;
    }

} // extern "C"
