// The modeller's message boxes for the warnings of an import: the plug-in's words.
#ifndef VORNICK_WORDS_MODELLERBOXES_H
#define VORNICK_WORDS_MODELLERBOXES_H

#include "warning/Warning.h"

#include <string>

// The words for a warning that cost the model its joints, or for what the LTA reader skipped;
// empty for one the user need not be stopped for.
std::string WarningBox(const Warning& warning);

#endif
