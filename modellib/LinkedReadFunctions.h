// The readers' table filled from the model library a program is linked with, for hosts and
// tests; an export plug-in fills its own at run time.
#ifndef VORNICK_MODELLIB_LINKEDREADFUNCTIONS_H
#define VORNICK_MODELLIB_LINKEDREADFUNCTIONS_H

#include "host/msReadFunctions.h"

inline msReadFunctions LinkedReadFunctions()
{
    return {msModel_GetBoneCount,
            msModel_GetBoneAt,
            msBone_GetName,
            msBone_GetParentName,
            msBone_GetFlags,
            msBone_GetPosition,
            msBone_GetRotation,
            msBone_GetPositionKeyCount,
            msBone_GetPositionKeyAt,
            msBone_GetRotationKeyCount,
            msBone_GetRotationKeyAt,
            msModel_GetTotalFrames,
            msModel_GetComment,
            msMesh_GetVertexExAt,
            msVertexEx_GetBoneIndices,
            msVertexEx_GetBoneWeights,
            msVertexEx_GetExtra};
}

#endif
