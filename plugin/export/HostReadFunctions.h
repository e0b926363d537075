// The model library's readers that an older modeller may lack, as this module finds them at run
// time, so that it still loads in such a modeller.
#ifndef VORNICK_PLUGIN_EXPORT_HOSTREADFUNCTIONS_H
#define VORNICK_PLUGIN_EXPORT_HOSTREADFUNCTIONS_H

#include "host/msReadFunctions.h"

// The readers of the library that serves this module's other host calls; each one that library
// lacks is null.
msReadFunctions FindHostReadFunctions();

#endif
