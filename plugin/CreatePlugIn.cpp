// The module's one export.
#include "host/PlugInInterface.h"
#include "plugin/CAbcPlugIn.h"

#include <new>

PLUGIN_EXPORT PlugInInterface* CreatePlugIn()
{
    // Null tells the host that no object could be made; nothing is thrown across to it.
    try
    {
        return new (std::nothrow) CAbcPlugIn();
    }
    catch (...)
    {
        return nullptr;
    }
}
