// Resource ids of the export plug-in: its dialog, and the file-name controls it shares with the
// import plug-in's.
#ifndef VORNICK_PLUGIN_EXPORT_RESOURCE_H
#define VORNICK_PLUGIN_EXPORT_RESOURCE_H

#include "../resource.h"

#define IDD_EXPORT 2100

#endif
