// Resource ids of the plug-in, shared by its code and its resource script.
#ifndef VORNICK_PLUGIN_RESOURCE_H
#define VORNICK_PLUGIN_RESOURCE_H

#define IDD_IMPORT 2000
#define IDC_FILENAME 2004
#define IDC_BROWSE 2005
#define IDC_JOINTS 2006

#endif
