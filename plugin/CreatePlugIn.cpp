// The module's one export.
#include "plugin/CAbcPlugIn.h"
#include "plugin/NewPlugIn.h"

PLUGIN_EXPORT PlugInInterface* CreatePlugIn()
{
    return NewPlugIn<CAbcPlugIn>();
}
