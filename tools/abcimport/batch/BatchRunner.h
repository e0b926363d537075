// Runs a batch on worker threads: each worker takes the next file until none is left, so that
// one import runs per worker at a time. With a plug-in module named, each worker loads its own
// plug-in object and imports through it; otherwise each file is loaded once in process.
#ifndef VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHRUNNER_H
#define VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHRUNNER_H

#include "tools/abcimport/batch/BatchPlan.h"
#include "tools/abcimport/batch/BatchProgress.h"
#include "tools/abcimport/run/ConvertOne.h"

#include <string>
#include <vector>

// One result per job, in the order of the jobs, whatever the order in which they finished.
// `plugInPath` is empty for the in-process load.
std::vector<Conversion> RunBatch(const std::vector<ConversionJob>& jobs, unsigned workers,
                                 const std::string& plugInPath, const OutputSettings& settings,
                                 CBatchProgress& progress);

#endif
