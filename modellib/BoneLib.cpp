// The joint, keyframer and extended-vertex functions of the model library. As elsewhere, a null
// handle, a null argument or an index out of range changes nothing.
#include "modellib/Handles.h"

#include <algorithm>
#include <cstddef>

namespace
{

// Runs the edit only when there is an element behind the handle. The setters built on it return
// nothing, so a caller gets no sign that an edit was skipped.
template <class Handle, class Edit> void Change(Handle* handle, Edit change)
{
    if (auto* host = FromHandle(handle))
        change(*host);
}

// Null gives three zeros, which is why the callers test for null first: otherwise a missing
// argument would overwrite a stored value with zeros.
std::array<float, 3> Copy(const float* values)
{
    std::array<float, 3> out{};
    if (values != nullptr)
        std::copy_n(values, 3, out.begin());
    return out;
}

// The member pointer picks the list, so position and rotation keys follow the same rules. Keys
// stay in the order of the calls: they are neither sorted by frame nor merged when two share one.
// The result is the new key's index, 0 for the first, or -1 when nothing was added.
int AddKey(msBone* bone, std::vector<HostKey> HostBone::*keys, float frame, const float* value)
{
    HostBone* host = FromHandle(bone);
    if (host == nullptr || value == nullptr)
        return -1;
    (host->*keys).push_back({frame, Copy(value)});
    return static_cast<int>((host->*keys).size() - 1);
}

// The extended vertex has three slots of each kind.
bool IsSlot(int slot)
{
    return slot >= 0 && slot < 3;
}

} // namespace

extern "C"
{

    MSLIB_API int MSLIB_CALL msModel_AddBone(msModel* model)
    {
        HostModel* host = FromHandle(model);
        if (host == nullptr)
            return -1;
        // Also set by msModel_SetTotalFrames and msModel_SetFrame, whatever value they are given;
        // nothing in these functions clears it.
        host->animated = true;
        host->bones.emplace_back();
        return static_cast<int>(host->bones.size() - 1);
    }

    MSLIB_API msBone* MSLIB_CALL msModel_GetBoneAt(msModel* model, int index)
    {
        HostModel* host = FromHandle(model);
        if (host == nullptr || index < 0 || static_cast<std::size_t>(index) >= host->bones.size())
            return nullptr;
        // The handle is the address of the element within host->bones, so it is good only while
        // that element stays in place.
        return ToHandle<msBone>(&host->bones[static_cast<std::size_t>(index)]);
    }

    MSLIB_API void MSLIB_CALL msBone_SetName(msBone* bone, const char* name)
    {
        Change(bone,
               [=](HostBone& host)
               {
                   if (name != nullptr)
                       host.name = name;
               });
    }

    // The parent is kept as a name and not looked up here, so a bone may name a parent that is
    // added later, or one that does not exist. An empty string replaces the old name; null keeps
    // it.
    MSLIB_API void MSLIB_CALL msBone_SetParentName(msBone* bone, const char* parentName)
    {
        Change(bone,
               [=](HostBone& host)
               {
                   if (parentName != nullptr)
                       host.parentName = parentName;
               });
    }

    MSLIB_API void MSLIB_CALL msBone_SetFlags(msBone* bone, int flags)
    {
        Change(bone, [=](HostBone& host) { host.flags = flags; });
    }

    MSLIB_API void MSLIB_CALL msBone_SetPosition(msBone* bone, msVec3 position)
    {
        Change(bone,
               [=](HostBone& host)
               {
                   if (position != nullptr)
                       host.position = Copy(position);
               });
    }

    MSLIB_API void MSLIB_CALL msBone_SetRotation(msBone* bone, msVec3 rotation)
    {
        Change(bone,
               [=](HostBone& host)
               {
                   if (rotation != nullptr)
                       host.rotation = Copy(rotation);
               });
    }

    MSLIB_API int MSLIB_CALL msBone_AddPositionKey(msBone* bone, float frame, msVec3 position)
    {
        return AddKey(bone, &HostBone::positionKeys, frame, position);
    }

    MSLIB_API int MSLIB_CALL msBone_AddRotationKey(msBone* bone, float frame, msVec3 rotation)
    {
        return AddKey(bone, &HostBone::rotationKeys, frame, rotation);
    }

    MSLIB_API msVertexEx* MSLIB_CALL msMesh_GetVertexExAt(msMesh* mesh, int index)
    {
        HostMesh* host = FromHandle(mesh);
        if (host == nullptr || index < 0 ||
            static_cast<std::size_t>(index) >= host->vertices.size())
            return nullptr;
        // Extended vertices run parallel to the plain ones and are made on demand: with 8 vertices
        // and none extended yet, asking for index 2 creates all 8. Without this step the index,
        // checked only against the vertices, could pass the end of vertexEx. Growing may move the
        // elements, so handles taken before vertices were added should be fetched again.
        if (host->vertexEx.size() < host->vertices.size())
            host->vertexEx.resize(host->vertices.size());
        return ToHandle<msVertexEx>(&host->vertexEx[static_cast<std::size_t>(index)]);
    }

    MSLIB_API int MSLIB_CALL msVertexEx_SetBoneIndices(msVertexEx* vertex, int slot, int boneIndex)
    {
        HostVertexEx* host = FromHandle(vertex);
        if (host == nullptr || !IsSlot(slot))
            return -1;
        // Only values from -128 to 127 survive the narrowing. The return value is the argument,
        // not what was stored, and an index of -1 returns the same -1 as a refused call.
        host->boneIndices[static_cast<std::size_t>(slot)] = static_cast<signed char>(boneIndex);
        return boneIndex;
    }

    MSLIB_API int MSLIB_CALL msVertexEx_SetBoneWeights(msVertexEx* vertex, int slot, int weight)
    {
        HostVertexEx* host = FromHandle(vertex);
        if (host == nullptr || !IsSlot(slot))
            return -1;
        // Weights keep their value from 0 to 255; 300 would become 44. Each slot is set on its
        // own, and the sum over the three is not checked.
        host->boneWeights[static_cast<std::size_t>(slot)] = static_cast<unsigned char>(weight);
        return weight;
    }

    MSLIB_API int MSLIB_CALL msModel_SetTotalFrames(msModel* model, int totalFrames)
    {
        HostModel* host = FromHandle(model);
        if (host == nullptr)
            return 0;
        host->animated = true;
        host->totalFrames = totalFrames;
        return totalFrames;
    }

    MSLIB_API int MSLIB_CALL msModel_SetFrame(msModel* model, int frame)
    {
        HostModel* host = FromHandle(model);
        if (host == nullptr)
            return 0;
        host->animated = true;
        // The frame is not held within totalFrames, so the two can be set in either order.
        host->frame = frame;
        return frame;
    }

} // extern "C"
