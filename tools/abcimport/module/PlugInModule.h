// The plug-in module as abcimport hosts it: loaded, its object made through CreatePlugIn and
// checked to be the LithTech ABC importer or exporter; the object is destroyed before the module
// is unloaded.
#ifndef VORNICK_TOOLS_ABCIMPORT_MODULE_PLUGINMODULE_H
#define VORNICK_TOOLS_ABCIMPORT_MODULE_PLUGINMODULE_H

#include "host/PlugInInterface.h"

#include <string>
#include <vector>

// One run of the plug-in on a host model, as abcimport hosts it. With an input the import dialog
// is answered by a scripted driver on the calling thread (ticking the joints box when asked,
// typing the path, pressing Enter), so that each thread can run imports of its own; without one
// the terminal shows the dialog.
struct PlugInRun
{
    bool imported = false;
    // Joints were asked for, and the module's dialog has no box for them: nothing was imported.
    bool noJointsBox = false;
    // What the plug-in showed in its message boxes: its refusal, or after an import each line of
    // its warnings box after "warning: "; when it showed none and imported nothing, why not.
    std::vector<std::string> messages;
};

PlugInRun RunPlugInOnFile(PlugInInterface& plugIn, msModel* host, const std::string& input,
                          bool joints = false);

// One run of the export plug-in on a host model: its dialog answered with `output` typed and
// Enter pressed, on the calling thread.
struct PlugInExport
{
    bool written = false;
    // What the plug-in showed in its message boxes (a refusal, or the warnings of a written
    // file), or, when it showed none and wrote nothing, why not.
    std::vector<std::string> messages;
};

PlugInExport RunExportPlugIn(PlugInInterface& plugIn, msModel* host, const std::string& output);

// The dialog on the terminal answers itself; messages are shown there too.
bool RunPlugInOnTerminal(PlugInInterface& plugIn, msModel* host);

// What the module's object does, told by its type: imports a file into the model, or exports it.
enum class PlugInKind
{
    Import,
    Export
};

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
    PlugInKind Kind() const { return m_kind; }
    // The module's path as the user gave it, which names it in messages.
    const std::string& Path() const { return m_path; }

private:
    void Load(const std::string& path);

    std::string m_path;
    void* m_module = nullptr;
    PlugInInterface* m_plugIn = nullptr;
    PlugInKind m_kind = PlugInKind::Import;
    std::string m_problem;
};

// Where the plug-in sits by default: Vornick.so in the folder of the running executable.
std::string DefaultPlugInPath();

#endif
