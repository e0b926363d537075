// The plug-in module loaded as a host loads it, and the host models the tests import into.
#ifndef VORNICK_TESTS_PLUGIN_PLUGINMODULE_H
#define VORNICK_TESTS_PLUGIN_PLUGINMODULE_H

#include "dialogs/Module.h"
#include "dialogs/ScriptedDriver.h"
#include "host/PlugInInterface.h"
#include "modellib/HostModel.h"
#include "modellib/msHost.h"
#include "tests/support/HostFixtures.h"

#include <memory>
#include <string>

namespace plugintest
{

// Vornick.so, opened once for the whole test program.
CreatePlugInFunc CreatePlugIn();

struct PlugInDeleter
{
    void operator()(PlugInInterface* plugIn) const { DestroyPlugIn(plugIn); }
};
using PlugInPtr = std::unique_ptr<PlugInInterface, PlugInDeleter>;
PlugInPtr NewPlugIn();

using HostPtr = HostModelPtr;
HostPtr EmptyHost();
// The tests' occupied host, which a refusal must keep as it is.
using ::OccupiedHost;

// A module of the host's own, current while the plug-in runs, so that its restoration shows.
extern const dialogs::Module kHostModule;

// What one run of the plug-in did.
struct RunResult
{
    int result = 0;
    std::string hostBefore;
    std::string hostAfter; // the host model as JSON
    HINSTANCE moduleAfter = nullptr;
};

// Runs `plugIn` on `host` with `driver` answering its dialogs and kHostModule current.
RunResult RunWith(PlugInInterface& plugIn, msModel* host, dialogs::CScriptedDriver& driver);

// Imports `path` by typing it and pressing Enter; the resulting host model as JSON.
std::string ImportTyped(PlugInInterface& plugIn, const std::string& path);

} // namespace plugintest

#endif
