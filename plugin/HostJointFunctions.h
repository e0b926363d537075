// The host library's joint functions as this module finds them at run time, so that it still
// loads in a modeller whose library lacks some of them.
#ifndef VORNICK_PLUGIN_HOSTJOINTFUNCTIONS_H
#define VORNICK_PLUGIN_HOSTJOINTFUNCTIONS_H

#include "host/msJointFunctions.h"

// The joint functions of the library that serves this module's other host calls; each one that
// library lacks is null.
msJointFunctions FindHostJointFunctions();

#endif
