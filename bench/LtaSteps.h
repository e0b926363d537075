// The LTA steps of the benchmarks: the largest version-12 model written as LTA text beside its
// ABC, read back from that file, and written from the loaded model.
#ifndef VORNICK_BENCH_LTASTEPS_H
#define VORNICK_BENCH_LTASTEPS_H

#include "bench/PreparedModel.h"
#include "bench/RecordingReporter.h"
#include "bench/TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench
{

// Writes the model's ABC file as LTA into the folder; the result is the LTA file's path.
std::string PrepareLta(const PreparedModel& model, const CTempFolder& folder);

// The LTA file read into a new model of pieces, as the import's load step reads it.
void LtaRead(benchmark::State& state, const std::string& ltaPath);
// The model loaded from its ABC written as LTA text into memory.
void LtaWrite(benchmark::State& state, const std::string& abcPath);

// The targets: the read at most 8 x the ABC load, the write at most 3 x the JSON export.
void PrintLtaTargets(const CRecordingReporter& timings, const std::string& model);

} // namespace bench

#endif
