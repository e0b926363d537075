/*
 * Checks a level of detail against the model and the import limits, then replaces the host model's
 * contents with it. On a refusal both functions return false, having put the status and the
 * numbers behind it in the outcome.
 */
#include "import/steps/PiecesSteps.h"

#include "abc/AbcPiecesModel.h"
#include "convert/PiecesMeshBuilder.h"
#include "import/steps/ImportLimits.h"

#include <algorithm>
#include <limits>

bool HasLevel(const CAbcPiecesModel& model, std::uint32_t lod, ImportOutcome& outcome)
{
    // Every piece holds the Header's number of levels; a file of none still imports empty meshes
    // at level 0.
    const std::uint32_t levels = std::max<std::uint32_t>(model.m_header.lodCount, 1);
    // With a lodCount of 3, levels 0 to 2 pass; with 0, only level 0 does.
    if (lod < levels)
        return true;
    outcome.status = ImportStatus::NoSuchLevel;
    outcome.lod = lod;
    outcome.levels = levels;
    return false;
}

bool BuildPiecesHostModel(const CAbcPiecesModel& model, std::uint32_t lod, bool shareVertices,
                          msModel* hostModel, ImportOutcome& outcome)
{
    const CPiecesMeshBuilder builder(model, lod, shareVertices);
    const std::uint64_t faces = builder.CountTriangles();
    const std::uint64_t vertices = builder.CountVertices();
    if (faces > kMaxImportTriangles || vertices > kMaxImportVertices)
    {
        // Capped to the range of int: 3000000000 is recorded as 2147483647.
        const auto shown = [](std::uint64_t n)
        { return std::min<std::uint64_t>(n, std::numeric_limits<int>::max()); };
        outcome.status = ImportStatus::TooLarge;
        outcome.faces = shown(faces);
        outcome.vertices = shown(vertices);
        return false;
    }
    // Set before the host model is emptied, so that an exception out of Build leaves this stage in
    // the outcome.
    outcome.stage = ImportStage::Build;
    msModel_Destroy(hostModel);
    builder.Build(hostModel);
    return true;
}
