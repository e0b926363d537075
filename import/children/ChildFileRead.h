// A child model's file read whole through the framework's file, as the plug-in reads any input:
// for hosts that hold no reader of their own.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDFILEREAD_H
#define VORNICK_IMPORT_CHILDREN_CHILDFILEREAD_H

#include "import/children/ChildModelFolder.h"

#include <string>

// Refuses a file the framework cannot open (a folder among them) and one of more bytes than the
// loader's 32-bit offsets can number. Memory that runs out throws std::bad_alloc.
ChildFileBytes ReadChildFileWhole(const std::string& path);

#endif
