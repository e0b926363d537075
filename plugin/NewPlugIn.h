// The body of a module's CreatePlugIn: a new plug-in object, or null.
#ifndef VORNICK_PLUGIN_NEWPLUGIN_H
#define VORNICK_PLUGIN_NEWPLUGIN_H

#include "host/PlugInInterface.h"

#include <new>

// Null tells the host that no object could be made; nothing is thrown across to it.
template <class PlugIn> PlugInInterface* NewPlugIn() noexcept
{
    try
    {
        return new (std::nothrow) PlugIn();
    }
    catch (...)
    {
        return nullptr;
    }
}

#endif
