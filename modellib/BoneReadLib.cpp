// The functions an export reads joints, their keys, the keyframer and the extended vertices back
// with, which an older modeller lacks. A null handle reads as an empty element.
#include "modellib/ReadHelpers.h"

using namespace modellib;

namespace
{

// Gives the stored key itself, not a copy, seen as the public struct; Handles.h asserts at compile
// time that the sizes agree. Writing through the pointer changes the model, and adding a key to
// the same list may move the keys and leave the pointer dangling. Key is named by the caller,
// while List is deduced from the member pointer.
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

    MSLIB_API int MSLIB_CALL msModel_GetBoneCount(msModel* model)
    {
        // The last argument is the result for a null handle, so a loop up to the count then visits
        // nothing.
        return Read(
            model, [](const HostModel& m) { return CountOf(m.bones.size()); }, 0);
    }

    MSLIB_API void MSLIB_CALL msBone_GetName(msBone* bone, char* name, int maxLength)
    {
        // For a null handle the buffer is not written at all, not even with a terminator, so a
        // caller that may pass one should fill the buffer beforehand.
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
        // Here too a null handle leaves the caller's three floats as they were, rather than
        // zeroing them.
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
        // Valid indices for msBone_GetPositionKeyAt run from 0 to this count less one; with 3
        // keys, index 3 gives null.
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
        // Rotation keys are numbered apart from position keys, so an index from one list says
        // nothing about the other.
        return KeyAt<msRotationKey>(bone, &HostBone::rotationKeys, index);
    }

    MSLIB_API int MSLIB_CALL msModel_GetTotalFrames(msModel* model)
    {
        // A result of 0 can mean a null handle or a stored total of 0.
        return Read(
            model, [](const HostModel& m) { return m.totalFrames; }, 0);
    }

    MSLIB_API int MSLIB_CALL msModel_GetFrame(msModel* model)
    {
        return Read(
            model, [](const HostModel& m) { return m.frame; }, 0);
    }

    MSLIB_API int MSLIB_CALL msVertexEx_GetBoneIndices(msVertexEx* vertex, int slot)
    {
        const HostVertexEx* host = FromHandle(vertex);
        // A refused call gives -1 here but 0 in msVertexEx_GetBoneWeights, so a bad slot reads as
        // index -1 with no weight. A stored index of -1 looks the same as a refusal.
        if (host == nullptr || !IsSlot(slot))
            return -1;
        return host->boneIndices[static_cast<std::size_t>(slot)];
    }

    MSLIB_API int MSLIB_CALL msVertexEx_GetBoneWeights(msVertexEx* vertex, int slot)
    {
        const HostVertexEx* host = FromHandle(vertex);
        if (host == nullptr || !IsSlot(slot))
            return 0;
        // Widened to int as stored, with no scaling, so the caller sees the number
        // msVertexEx_SetBoneWeights kept after its narrowing.
        return host->boneWeights[static_cast<std::size_t>(slot)];
    }

    MSLIB_API unsigned int MSLIB_CALL msVertexEx_SetExtra(msVertexEx* vertex, int index,
                                                          unsigned int extra)
    {
        HostVertexEx* host = FromHandle(vertex);
        // There is one extra value for each extended vertex, so 0 is the only index taken. The 0
        // returned for a refusal is also what storing 0 returns.
        if (host == nullptr || index != 0)
            return 0;
        host->extra = extra;
        return extra;
    }

    MSLIB_API unsigned int MSLIB_CALL msVertexEx_GetExtra(msVertexEx* vertex, int index)
    {
        const HostVertexEx* host = FromHandle(vertex);
        // Any index but 0 reads as 0, matching the setter, which stores nothing for it.
        return host != nullptr && index == 0 ? host->extra : 0;
    }

} // extern "C"
