/*
 * Times an import with joints and an export over one file's bytes, with the file read before the
 * timed loop so that disk access is not counted. Both steps go through the same single import,
 * which the export runs once, untimed, to fill its host model.
 */
#include "bench/ExportSteps.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "bench/WholeFile.h"
#include "export/RunExport.h"
#include "import/RunImport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"
#include "modellib/LinkedReadFunctions.h"
#include "words/ImportRefusal.h"

#include <span>
#include <stdexcept>

namespace bench
{

namespace
{

// Both models are locals, so an iteration that calls this also pays for building and releasing
// them.
void ImportOnce(const std::vector<char>& bytes, const std::string& path, msModel* host)
{
    // Static, so the table is made on the first call only and the pointer in the options stays
    // valid.
    static const msJointFunctions joints = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    options.jointFunctions = &joints;
    options.childModels = false;
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const ImportOutcome outcome =
        RunImport(ImportInput::Held(path, {data, bytes.size()}), options, {geometry, pieces}, host);
    if (!outcome.Imported())
        throw std::runtime_error(ImportMessage(outcome));
}

} // namespace

void ImportWithJoints(benchmark::State& state, const PreparedModel& model)
{
    std::vector<char> bytes;
    ReadWholeFile(model.abcPath, bytes);
    HostModelPtr host = MakeHostModel();
    for (auto _ : state)
    {
        ImportOnce(bytes, model.abcPath, host.get());
        benchmark::ClobberMemory();
    }
}

void ExportBack(benchmark::State& state, const PreparedModel& model)
{
    std::vector<char> bytes;
    ReadWholeFile(model.abcPath, bytes);
    HostModelPtr host = MakeHostModel();
    ImportOnce(bytes, model.abcPath, host.get());
    const msReadFunctions readers = LinkedReadFunctions();
    for (auto _ : state)
    {
        const ExportOutcome outcome = RunExport(host.get(), {&readers, {}});
        // SkipWithError records the failure but does not leave the loop, hence the break.
        if (!outcome.Exported())
        {
            state.SkipWithError(outcome.problem.c_str());
            break;
        }
        benchmark::DoNotOptimize(outcome.model.get());
    }
}

} // namespace bench
