/*
 * Loads the plug-in with dlopen and runs an import with a scripted dialog; a module that cannot be
 * loaded throws, while an import that fails is returned as text.
 */
#include "bench/PlugInRunner.h"

#include "dialogs/FrontEnd.h"
#include "dialogs/ScriptedDriver.h"
#include "plugin/resource.h"

#include <stdexcept>

#include <dlfcn.h>

namespace bench
{

PlugInPtr LoadPlugIn(const std::string& modulePath)
{
    // RTLD_NOW resolves the module's symbols here, so a missing one fails the load rather than a
    // later call.
    void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error("cannot load the plug-in " + modulePath + ": " + ::dlerror());
    auto* create = reinterpret_cast<CreatePlugInFunc>(::dlsym(module, "CreatePlugIn"));
    if (!create)
        throw std::runtime_error("the plug-in " + modulePath + " exports no CreatePlugIn");
    return PlugInPtr(create());
}

std::string ImportThroughPlugIn(PlugInInterface& plugIn, msModel* host, const std::string& path)
{
    dialogs::SetTerminalAllowed(false);
    dialogs::CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    dialogs::CScopedFrontEnd scope(driver);
    const int result = plugIn.RunPlugIn(host);
    // A message from the plug-in is reported first, then a script problem, and the bare result
    // code last, as it says least.
    if (!driver.Messages().empty())
        return "the plug-in said: " + driver.Messages().front().text;
    if (!driver.Problems().empty())
        return "the dialog script failed: " + driver.Problems().front();
    if (result != 0)
        return "the plug-in imported nothing from " + path;
    return {};
}

} // namespace bench
