// One run of the plug-in on a host model, as abcimport hosts it. With an input the import dialog
// is answered by a scripted driver on the calling thread (ticking the joints box when asked,
// typing the path, pressing Enter), so that each thread can run imports of its own; without one
// the terminal shows the dialog.
#ifndef VORNICK_TOOLS_ABCIMPORT_MODULE_PLUGINHOST_H
#define VORNICK_TOOLS_ABCIMPORT_MODULE_PLUGINHOST_H

#include "host/PlugInInterface.h"

#include <string>
#include <vector>

struct PlugInRun
{
    bool imported = false;
    // Joints were asked for, and the module's dialog has no box for them: nothing was imported.
    bool noJointsBox = false;
    // What the plug-in showed in its message boxes, or, when it showed none and imported
    // nothing, why not.
    std::vector<std::string> messages;
};

PlugInRun RunPlugInOnFile(PlugInInterface& plugIn, msModel* host, const std::string& input,
                          bool joints = false);

// The dialog on the terminal answers itself; messages are shown there too.
bool RunPlugInOnTerminal(PlugInInterface& plugIn, msModel* host);

#endif
