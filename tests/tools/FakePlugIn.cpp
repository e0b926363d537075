// A plug-in module that is not the importer abcimport wants: its kind and title come from the
// build, so one source makes each of the wrong ones.
#include "host/PlugInInterface.h"

namespace
{

class CFakePlugIn final : public PlugInInterface
{
    PLUGIN_DELETING_DESTRUCTOR(CFakePlugIn)

public:
    int GetPlugInKind() override { return FAKE_KIND; }
    const char* GetPlugInTitle() override { return FAKE_TITLE; }
    int RunPlugIn(msModel*) override { return -1; }
};

} // namespace

PLUGIN_EXPORT PlugInInterface* CreatePlugIn()
{
    return new CFakePlugIn();
}
