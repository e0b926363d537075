// The words abcimport shows for each warning of the joints.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_JOINTWARNINGTEXT_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_JOINTWARNINGTEXT_H

#include "convert/JointWarning.h"

#include <string>

std::string JointWarningText(const JointWarning& warning);

#endif
