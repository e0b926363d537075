/*
 * Fills a table with the host library's joint functions, each looked up by its exported name at
 * run time. FindHostJointFunctions passes one slot after another to Find, which starts from
 * msModel_Destroy to reach the right library. A slot can end up null, so it must be tested before
 * it is called.
 */
#include "plugin/HostJointFunctions.h"

#include "framework/SiblingFunction.h"

namespace
{

template <class Function> void Find(Function& slot, const char* name)
{
    // The library is found from a function every modeller has and this module imports already.
    const auto known = reinterpret_cast<AfxAnyFunction>(&msModel_Destroy);
    // The slot's type decides the cast and the name is plain text, so the compiler cannot check
    // that the two belong together.
    slot = reinterpret_cast<Function>(AfxFindSiblingFunction(known, name));
}

} // namespace

msJointFunctions FindHostJointFunctions()
{
    msJointFunctions f{};
    Find(f.addBone, "msModel_AddBone");
    Find(f.getBoneAt, "msModel_GetBoneAt");
    Find(f.setName, "msBone_SetName");
    Find(f.setParentName, "msBone_SetParentName");
    Find(f.setFlags, "msBone_SetFlags");
    Find(f.setPosition, "msBone_SetPosition");
    Find(f.setRotation, "msBone_SetRotation");
    Find(f.addPositionKey, "msBone_AddPositionKey");
    Find(f.addRotationKey, "msBone_AddRotationKey");
    Find(f.setBoneIndex, "msVertex_SetBoneIndex");
    Find(f.setTotalFrames, "msModel_SetTotalFrames");
    Find(f.setFrame, "msModel_SetFrame");
    Find(f.setComment, "msModel_SetComment");
    Find(f.getVertexExAt, "msMesh_GetVertexExAt");
    Find(f.setBoneIndices, "msVertexEx_SetBoneIndices");
    Find(f.setBoneWeights, "msVertexEx_SetBoneWeights");
    Find(f.setExtra, "msVertexEx_SetExtra");
    return f;
}
