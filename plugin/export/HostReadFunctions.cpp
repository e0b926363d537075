#include "plugin/export/HostReadFunctions.h"

#include "framework/SiblingFunction.h"

namespace
{

template <class Function> void Find(Function& slot, const char* name)
{
    // The library is found from a reader every modeller has and this module imports already:
    // the exporter imports nothing that changes the model, so it cannot start from one that does.
    const auto known = reinterpret_cast<AfxAnyFunction>(&msModel_GetMeshCount);
    slot = reinterpret_cast<Function>(AfxFindSiblingFunction(known, name));
}

} // namespace

msReadFunctions FindHostReadFunctions()
{
    msReadFunctions f{};
    Find(f.getBoneCount, "msModel_GetBoneCount");
    Find(f.getBoneAt, "msModel_GetBoneAt");
    Find(f.getName, "msBone_GetName");
    Find(f.getParentName, "msBone_GetParentName");
    Find(f.getFlags, "msBone_GetFlags");
    Find(f.getPosition, "msBone_GetPosition");
    Find(f.getRotation, "msBone_GetRotation");
    Find(f.getPositionKeyCount, "msBone_GetPositionKeyCount");
    Find(f.getPositionKeyAt, "msBone_GetPositionKeyAt");
    Find(f.getRotationKeyCount, "msBone_GetRotationKeyCount");
    Find(f.getRotationKeyAt, "msBone_GetRotationKeyAt");
    Find(f.getTotalFrames, "msModel_GetTotalFrames");
    Find(f.getComment, "msModel_GetComment");
    Find(f.getVertexExAt, "msMesh_GetVertexExAt");
    Find(f.getBoneIndices, "msVertexEx_GetBoneIndices");
    Find(f.getBoneWeights, "msVertexEx_GetBoneWeights");
    Find(f.getExtra, "msVertexEx_GetExtra");
    return f;
}
