/*
 * Loads models from disk and fills a host model from them, so that the load, the mesh build and
 * the joints can be timed apart. A loader opens the file, wraps it in an archive and throws when
 * it cannot be opened. The loaded model then passes by const reference to a build step, which
 * changes only the host.
 */
#include "bench/ImportSteps.h"

#include "convert/MeshBuilder.h"
#include "convert/joints/JointBuilder.h"
#include "framework/CFile.h"
#include "modellib/LinkedJointFunctions.h"

#include <stdexcept>

namespace bench
{

void LoadModel(CAbcModel& model, const std::string& path, bool bake)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        throw std::runtime_error("cannot open " + path);
    // Declared after the file it points to, the archive is destroyed first, while that file still
    // exists.
    CArchive archive(&file, CArchive::load);
    if (bake)
        model.Serialize(archive);
    else
        model.LoadUnbaked(archive);
}

void LoadPiecesModel(CAbcPiecesModel& model, const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        throw std::runtime_error("cannot open " + path);
    CArchive archive(&file, CArchive::load);
    model.Serialize(archive);
}

void BuildMeshes(const CAbcModel& model, msModel* host)
{
    // Repeated builds into one host must start empty, or their materials and meshes would pile up.
    msModel_Destroy(host);
    const int index = msModel_AddMaterial(host);
    msMaterial_SetName(msModel_GetMaterialAt(host, index), "Texture");
    CMeshBuilder builder;
    builder.m_hostModel = host;
    builder.m_abcModel = &model;
    builder.BuildNode(&model.m_rootNode);
}

std::uint64_t AddAllJoints(const CAbcPiecesModel& model, msModel* host)
{
    // Selects every animation by index: three animations give 0, 1, 2.
    std::vector<std::size_t> animations(model.m_animations.size());
    for (std::size_t a = 0; a < animations.size(); ++a)
        animations[a] = a;
    const JointPlan plan = PlanPiecesJoints(model, 0, animations);
    AddJoints(host, plan, LinkedJointFunctions());
    // Counted from the plan, not read back from the host: joints with 10 and 20 keys return 30.
    std::uint64_t keys = 0;
    for (const PlannedJoint& joint : plan.list)
        keys += joint.keys.size();
    return keys;
}

} // namespace bench
