// The plug-in module as abcimport hosts it: loaded, its object made through CreatePlugIn and
// checked to be the LithTech ABC importer; the object is destroyed before the module is unloaded.
#ifndef VORNICK_TOOLS_ABCIMPORT_MODULE_PLUGINMODULE_H
#define VORNICK_TOOLS_ABCIMPORT_MODULE_PLUGINMODULE_H

#include "host/PlugInInterface.h"

#include <string>

class CPlugInModule
{
public:
    // Loads the module at `path`; when anything fails, Ready() is false and Problem() says why.
    explicit CPlugInModule(const std::string& path);
    ~CPlugInModule();
    CPlugInModule(const CPlugInModule&) = delete;
    CPlugInModule& operator=(const CPlugInModule&) = delete;

    bool Ready() const { return m_plugIn != nullptr; }
    const std::string& Problem() const { return m_problem; }
    PlugInInterface& PlugIn() const { return *m_plugIn; }
    // The module's path as the user gave it, which names it in messages.
    const std::string& Path() const { return m_path; }

private:
    void Load(const std::string& path);

    std::string m_path;
    void* m_module = nullptr;
    PlugInInterface* m_plugIn = nullptr;
    std::string m_problem;
};

// Where the plug-in sits by default: Vornick.so in the folder of the running executable.
std::string DefaultPlugInPath();

#endif
