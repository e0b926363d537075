// The plug-in module's application object: the framework's own, titled from the module's strings.
#ifndef VORNICK_PLUGIN_CPLUGINAPP_H
#define VORNICK_PLUGIN_CPLUGINAPP_H

#include "framework/CWinApp.h"

class CPlugInApp : public CWinApp
{
public:
    CPlugInApp() = default;
};

#endif
