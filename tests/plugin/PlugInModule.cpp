/*
 * Loads the plug-in's shared library and runs its objects under a scripted driver. NewPlugIn makes
 * objects through the module's one entry point, RunWith records the host's JSON around a run, and
 * ImportTyped builds a successful import on top of it. The current module is set for each run and
 * put back afterwards.
 */
#include "tests/plugin/PlugInModule.h"

#include "modellib/HostModel.h"
#include "plugin/resource.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace plugintest
{

const dialogs::Module kHostModule{"host", {}, {}};

CreatePlugInFunc CreatePlugIn()
{
    // A static initialised by a lambda loads the module once, even with several threads calling.
    // The handle is not closed, so the function stays valid.
    static const CreatePlugInFunc create = []
    {
        void* module = dlopen(VORNICK_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw std::runtime_error(std::string("cannot load the plug-in: ") + dlerror());
        auto* found = reinterpret_cast<CreatePlugInFunc>(dlsym(module, "CreatePlugIn"));
        if (!found)
            throw std::runtime_error("the plug-in has no CreatePlugIn");
        return found;
    }();
    return create;
}

PlugInPtr NewPlugIn()
{
    return PlugInPtr(CreatePlugIn()());
}

HostPtr EmptyHost()
{
    return HostPtr(msHost_CreateModel());
}

RunResult RunWith(PlugInInterface& plugIn, msModel* host, dialogs::CScriptedDriver& driver)
{
    RunResult run;
    run.hostBefore = msHost_JsonText(host);
    dialogs::CScopedFrontEnd scope(driver);
    const HINSTANCE previous = dialogs::SetCurrentModule(&kHostModule);
    run.result = plugIn.RunPlugIn(host);
    // One call does two things: it restores the previous module and returns the one the plug-in
    // left current.
    run.moduleAfter = dialogs::SetCurrentModule(previous);
    run.hostAfter = msHost_JsonText(host);
    return run;
}

std::string ImportTyped(PlugInInterface& plugIn, const std::string& path)
{
    dialogs::CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    HostPtr host = EmptyHost();
    const RunResult run = RunWith(plugIn, host.get(), driver);
    EXPECT_EQ(run.result, 0) << path;
    EXPECT_TRUE(driver.Messages().empty()) << driver.Messages().at(0).text;
    return run.hostAfter;
}

} // namespace plugintest
