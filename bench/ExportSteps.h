// The way back, timed: the import with joints that the export is held against, and the export of
// the host model it leaves.
#ifndef VORNICK_BENCH_EXPORTSTEPS_H
#define VORNICK_BENCH_EXPORTSTEPS_H

#include "bench/PreparedModel.h"

#include <benchmark/benchmark.h>

namespace bench
{

inline constexpr const char* kImportWithJoints = "import-with-joints";
inline constexpr const char* kExport = "export";

// The import of the whole file with joints and every animation, from the file's bytes in memory.
void ImportWithJoints(benchmark::State& state, const PreparedModel& model);

// The export of the host model that import leaves, into a model of pieces.
void ExportBack(benchmark::State& state, const PreparedModel& model);

} // namespace bench

#endif
