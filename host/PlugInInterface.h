// The interface through which the host drives an import plug-in: kind, title and the import run.
#ifndef VORNICK_HOST_PLUGININTERFACE_H
#define VORNICK_HOST_PLUGININTERFACE_H

#include "host/msLib.h"

// Kind code with which a plug-in presents itself as an importer.
enum
{
    eTypeImport = 1
};

class PlugInInterface
{
public:
    PlugInInterface() = default;
    PlugInInterface(const PlugInInterface&) = delete;
    PlugInInterface& operator=(const PlugInInterface&) = delete;

    virtual ~PlugInInterface() {}
    virtual int GetPlugInKind() = 0;
    virtual const char* GetPlugInTitle() = 0;
    virtual int RunPlugIn(msModel* model) = 0;
};

#if defined(_WIN32)
#define PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The module's one export; returns a new plug-in object that the host owns.
typedef PlugInInterface* (*CreatePlugInFunc)();

#endif
