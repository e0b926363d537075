#include "plugin/CPlugInApp.h"

// Made when the module loads and gone when it unloads.
CPlugInApp theApp;
