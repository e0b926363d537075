// The lines the summary adds for the joints and the .ms3d file: the joints' cost as the
// animations double, the .ms3d write beside the JSON export of the same model, and the export
// beside the import with joints.
#ifndef VORNICK_BENCH_JOINTSSUMMARY_H
#define VORNICK_BENCH_JOINTSSUMMARY_H

#include "bench/RecordingReporter.h"

#include <string>

namespace bench
{

void PrintJointsSummary(const CRecordingReporter& timings, const std::string& pieces,
                        const std::string& doubled, const std::string& geometry);

} // namespace bench

#endif
