// The plug-in module loaded as the host loads it, and one whole import through it: the dialog
// answered by a scripted driver that types the file's name and presses Enter.
#ifndef VORNICK_BENCH_PLUGINRUNNER_H
#define VORNICK_BENCH_PLUGINRUNNER_H

#include "host/PlugInInterface.h"

#include <memory>
#include <string>

namespace bench
{

struct PlugInDeleter
{
    void operator()(PlugInInterface* plugIn) const { DestroyPlugIn(plugIn); }
};
using PlugInPtr = std::unique_ptr<PlugInInterface, PlugInDeleter>;

// A new plug-in object from the module at `modulePath`, which stays loaded for the process.
PlugInPtr LoadPlugIn(const std::string& modulePath);

// Runs one import of `path` into `host`; an empty result when it was done, otherwise what went
// wrong in words.
std::string ImportThroughPlugIn(PlugInInterface& plugIn, msModel* host, const std::string& path);

} // namespace bench

#endif
