// The words abcimport shows for each warning of an import.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_IMPORTWARNINGTEXT_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_IMPORTWARNINGTEXT_H

#include "import/ImportWarning.h"

#include <string>

std::string ImportWarningText(const ImportWarning& warning);

#endif
