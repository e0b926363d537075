// The material an import gives the host for a texture it cannot load: white, with a texture name
// that tells the user to choose the picture.
#ifndef VORNICK_CONVERT_PLACEHOLDERMATERIAL_H
#define VORNICK_CONVERT_PLACEHOLDERMATERIAL_H

#include "host/msLib.h"

void AddPlaceholderMaterial(msModel* hostModel, const char* name);

#endif
