// The joint table filled from the model library a program is linked with. Only hosts and tests
// include this: the plug-in module fills its table at run time, so that it still loads in a
// modeller without these functions.
#ifndef VORNICK_MODELLIB_LINKEDJOINTFUNCTIONS_H
#define VORNICK_MODELLIB_LINKEDJOINTFUNCTIONS_H

#include "host/msJointFunctions.h"

inline msJointFunctions LinkedJointFunctions()
{
    return {msModel_AddBone,           msModel_GetBoneAt,      msBone_SetName,
            msBone_SetParentName,      msBone_SetFlags,        msBone_SetPosition,
            msBone_SetRotation,        msBone_AddPositionKey,  msBone_AddRotationKey,
            msVertex_SetBoneIndex,     msModel_SetTotalFrames, msModel_SetFrame,
            msModel_SetComment,        msMesh_GetVertexExAt,   msVertexEx_SetBoneIndices,
            msVertexEx_SetBoneWeights, msVertexEx_SetExtra};
}

#endif
