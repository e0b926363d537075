// The plug-in's own words for the warnings of an import that cost the model its joints.
#ifndef VORNICK_WORDS_MODELLERBOXES_H
#define VORNICK_WORDS_MODELLERBOXES_H

#include "warning/Warning.h"

#include <string>

// The words for a warning that cost the model its joints, or for what the LTA reader skipped, a
// line of the warnings box; empty for any other warning, which the box words as the converter
// does.
std::string WarningBox(const Warning& warning);

#endif
