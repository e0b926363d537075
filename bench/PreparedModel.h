// A benchmark model made ready before any timing: its ABC file, the GLB file of the same geometry,
// and the steps that run once each in a process of their own.
#ifndef VORNICK_BENCH_PREPAREDMODEL_H
#define VORNICK_BENCH_PREPAREDMODEL_H

#include "bench/ModelShapes.h"
#include "bench/Summary.h"
#include "bench/TempFolder.h"
#include "host/PlugInInterface.h"

#include <string>
#include <vector>

namespace bench
{

struct PreparedModel
{
    ModelFacts facts;
    std::string abcPath;
    std::string glbPath;
};

// Writes the model of `shape` into `folder`, its GLB beside it, and runs the fresh-process steps.
PreparedModel PrepareModel(const ModelShape& shape, const CTempFolder& folder,
                           PlugInInterface& plugIn);
// The same for the file `bytes` of the model `name`, of either layout.
PreparedModel PrepareModel(const std::string& name, const fixture::Bytes& bytes,
                           const CTempFolder& folder, PlugInInterface& plugIn);

// One step in a process of its own: "import" or "start" with the plug-in, or "read" of `files`.
FreshRun RunFresh(const std::string& mode, const std::vector<std::string>& files);

} // namespace bench

#endif
