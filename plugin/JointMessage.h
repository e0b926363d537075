// The message box an import with joints shows when it had to leave the joints out.
#ifndef VORNICK_PLUGIN_JOINTMESSAGE_H
#define VORNICK_PLUGIN_JOINTMESSAGE_H

#include "import/ImportWarning.h"

#include <string>

// The words for a warning that cost the model its joints; empty for one the user need not be
// stopped for.
std::string JointMessage(const ImportWarning& warning);

#endif
