// The export module's one export.
#include "plugin/NewPlugIn.h"
#include "plugin/export/CAbcExportPlugIn.h"

PLUGIN_EXPORT PlugInInterface* CreatePlugIn()
{
    return NewPlugIn<CAbcExportPlugIn>();
}
