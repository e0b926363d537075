// Runs a batch on worker threads: each worker loads its own plug-in object and takes the next
// file until none is left, so that one import runs per worker at a time.
#ifndef VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHRUNNER_H
#define VORNICK_TOOLS_ABCIMPORT_BATCH_BATCHRUNNER_H

#include "tools/abcimport/Conversion.h"
#include "tools/abcimport/batch/BatchPlan.h"
#include "tools/abcimport/batch/BatchProgress.h"

#include <string>
#include <vector>

// One result per job, in the order of the jobs, whatever the order in which they finished.
std::vector<Conversion> RunBatch(const std::vector<BatchJob>& jobs, unsigned workers,
                                 const std::string& plugInPath, const OutputSettings& settings,
                                 BatchProgress& progress);

#endif
