#include "import/RunImport.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "framework/CFile.h"
#include "import/children/ChildModels.h"
#include "import/steps/GeometrySteps.h"
#include "import/steps/JointSteps.h"
#include "import/steps/LoadStep.h"
#include "import/steps/PiecesSteps.h"

#include <new>

namespace
{

bool OpenInput(const ImportInput& input, CFile& file, ImportOutcome& outcome)
{
    const CString path(input.path.c_str());
    if (input.source == ImportInput::Source::HeldBytes)
    {
        outcome.stage = ImportStage::Read;
        if (file.OpenMemory(path, input.bytes.data(), input.bytes.size()))
            return true;
        outcome.status = ImportStatus::CannotRead;
        outcome.readProblem = LargerThan(kMaxInputBytes);
        return false;
    }
    outcome.stage = ImportStage::Open;
    if (file.Open(path, CFile::modeRead | CFile::typeBinary, nullptr))
        return true;
    outcome.status = ImportStatus::CannotOpen;
    return false;
}

// The steps after the load of a version-6 file; false when one of them refused it.
bool ImportGeometry(CAbcModel& model, const ImportOptions& options, msModel* hostModel,
                    ImportOutcome& outcome)
{
    outcome.stage = ImportStage::Check;
    std::vector<std::size_t> timeline;
    if (options.joints && !ChooseTimeline(model, options, outcome, timeline))
        return false;
    if (options.keepPositionsBeforeBake)
        outcome.positionsBeforeBake = PositionsBeforeBake(model);
    // The bake moves each vertex once for every node of its index, nodes times vertices at worst,
    // so it waits for the limits: a file refused by them costs no more than its reading.
    if (!WithinLimits(model, outcome))
        return false;
    if (options.lod > 0)
    {
        outcome.status = ImportStatus::NoSuchLevel;
        outcome.lod = options.lod;
        outcome.levels = 1;
        return false;
    }
    if (!BakeModel(model, outcome))
        return false;
    outcome.stage = ImportStage::Build;
    BuildHostModel(model, hostModel);
    if (options.joints)
        AddGeometryJoints(model, timeline, options, hostModel, outcome);
    return true;
}

bool ImportPieces(const CAbcPiecesModel& model, const ImportOptions& options, msModel* hostModel,
                  ImportOutcome& outcome)
{
    outcome.stage = ImportStage::Check;
    std::vector<std::size_t> timeline;
    if (options.joints && !ChooseTimeline(model, options, outcome, timeline))
        return false;
    if (!HasLevel(model, options.lod, outcome) ||
        !BuildPiecesHostModel(model, options.lod, options.joints, hostModel, outcome))
        return false;
    if (options.joints)
        AddPiecesJoints(model, timeline, options, hostModel, outcome);
    return true;
}

// The children's animations join the model's own before anything takes animations from it. A child
// never refuses the import: even its records running out of memory leave only them out.
void JoinChildren(CAbcPiecesModel& model, const ImportInput& input, const ImportOptions& options,
                  ImportOutcome& outcome)
{
    try
    {
        outcome.childModels = ChildModelsStep(model, input.path, options.childModels,
                                              options.readChildFile, options.childModelFolders);
    }
    catch (const std::bad_alloc&)
    {
        outcome.childModels = {};
    }
}

} // namespace

ImportOutcome RunImport(const ImportInput& input, const ImportOptions& options, ImportModels models,
                        msModel* hostModel)
{
    ImportOutcome outcome;
    outcome.path = input.path;
    CFile file;
    if (!OpenInput(input, file, outcome))
        return outcome;
    try
    {
        LoadModel(models.geometry, models.pieces, file, outcome);
        if (outcome.family == AbcFamily::Pieces)
            outcome.pieces = &models.pieces;
        else
            outcome.geometry = &models.geometry;
        if (!outcome.loaded)
            return outcome;
        if (outcome.family == AbcFamily::Pieces)
            JoinChildren(models.pieces, input, options, outcome);
        const bool built = outcome.family == AbcFamily::Pieces
                               ? ImportPieces(models.pieces, options, hostModel, outcome)
                               : ImportGeometry(models.geometry, options, hostModel, outcome);
        if (!built)
            return outcome;
        outcome.status = ImportStatus::Imported;
    }
    catch (const std::bad_alloc&)
    {
        // Where the plug-in's boundary used to catch it: the host's library building the meshes,
        // or the positions kept before the bake.
        outcome.status = ImportStatus::OutOfMemory;
    }
    return outcome;
}
