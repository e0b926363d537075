// A host in miniature for the leak and memory-error checks of the plug-in module: it loads
// Vornick.so, imports a sound file and a damaged one through the dialog, deletes the plug-in
// through its interface and unloads the module. Run under valgrind (or built with the sanitizers)
// it must end with nothing leaked and no error reported; its exit status says whether each import
// ended as it should.
#include "dialogs/ScriptedDriver.h"
#include "host/PlugInInterface.h"
#include "modellib/HostModel.h"
#include "plugin/resource.h"
#include "tests/fixtures/SampleModel.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace
{

// Imports `path` by typing it into the dialog; the result of the run and the messages shown.
int Import(PlugInInterface& plugIn, msModel* host, const std::string& path, std::size_t& messages)
{
    dialogs::CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    dialogs::CScopedFrontEnd scope(driver);
    const int result = plugIn.RunPlugIn(host);
    messages = driver.Messages().size();
    return result;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "plug-in round trip: %s\n", what);
    return 1;
}

} // namespace

int main()
{
    const fixture::Bytes sound = fixture::SampleModel().Build();
    const std::string good = fixture::WriteTempFile(sound, "round trip.abc");
    const std::string damaged = fixture::WriteTempFile(
        fixture::Bytes(sound.begin(), sound.begin() + sound.size() / 2), "round trip cut.abc");

    void* module = dlopen(VORNICK_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return Fail(dlerror());
    auto create = reinterpret_cast<CreatePlugInFunc>(dlsym(module, "CreatePlugIn"));
    if (!create)
        return Fail("the module has no CreatePlugIn");

    int status = 0;
    {
        HostModelPtr host = MakeHostModel();
        PlugInInterface* plugIn = create();
        if (!plugIn)
            return Fail("CreatePlugIn gave no object");
        std::size_t messages = 0;
        if (Import(*plugIn, host.get(), good, messages) != 0 || messages != 0)
            status = Fail("the sound file was not imported without a message");
        const std::string imported = msHost_JsonText(host.get());
        if (Import(*plugIn, host.get(), damaged, messages) != -1 || messages != 1)
            status = Fail("the damaged file was not refused with one message");
        if (msHost_JsonText(host.get()) != imported)
            status = Fail("the refusal changed the host model");
        DestroyPlugIn(plugIn);
    }
    if (dlclose(module) != 0)
        return Fail(dlerror());
    return status;
}
