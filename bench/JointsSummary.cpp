/*
 * Compares pairs of recorded step times and prints one line for each pair, with both times, their
 * ratio and a verdict. The times come from the reporter by model name and step, so the benchmarks
 * must have run first; a pair with a missing time prints nothing.
 */
#include "bench/JointsSummary.h"

#include "bench/ExportSteps.h"
#include "bench/Summary.h"

#include <cstdio>

namespace bench
{

void PrintJointsSummary(const CRecordingReporter& timings, const std::string& pieces,
                        const std::string& doubled, const std::string& geometry)
{
    const auto joints = timings.Milliseconds(pieces, kJoints);
    const auto twice = timings.Milliseconds(doubled, kJoints);
    // The verdict uses the unrounded times: 100 ms and 220.4 ms print as 2.20x, yet 220.4 exceeds
    // 220 and the target is missed.
    if (joints && twice)
        std::printf("joints: %s %.1f ms, %s %.1f ms: %.2fx for twice the animations "
                    "(target: at most 2.2x) %s\n",
                    pieces.c_str(), *joints, doubled.c_str(), *twice, *twice / *joints,
                    *twice <= 2.2 * *joints ? "met" : "MISSED");
    const auto ms3d = timings.Milliseconds(geometry, kMs3dExport);
    const auto json = timings.Milliseconds(geometry, kJsonExport);
    if (ms3d && json)
        std::printf(".ms3d: %s %.1f ms against %.1f ms for its JSON: %.2fx (target: at most 2x) "
                    "%s\n",
                    geometry.c_str(), *ms3d, *json, *ms3d / *json,
                    *ms3d <= 2 * *json ? "met" : "MISSED");
    const auto imported = timings.Milliseconds(pieces, kImportWithJoints);
    const auto exported = timings.Milliseconds(pieces, kExport);
    // Both times belong to the same model here, so 100 ms of import allows up to 300 ms of export,
    // the limit included.
    if (imported && exported)
        std::printf("export: %s %.1f ms against %.1f ms for its import with joints: %.2fx "
                    "(target: at most 3x) %s\n",
                    pieces.c_str(), *exported, *imported, *exported / *imported,
                    *exported <= 3 * *imported ? "met" : "MISSED");
}

} // namespace bench
