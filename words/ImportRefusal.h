// The words of an import that refused its file: the same in the modeller's message box and on the
// converter's line, composed from the import's outcome record.
#ifndef VORNICK_WORDS_IMPORTREFUSAL_H
#define VORNICK_WORDS_IMPORTREFUSAL_H

#include "import/ImportOutcome.h"

#include <string>

// The words to show the user, the plug-in's message box and the converter's line alike; empty for
// a file that was imported.
std::string ImportMessage(const ImportOutcome& outcome);

// The loader's own words, without the path, for a file it did not take; empty once it took it.
std::string LoadProblem(const ImportOutcome& outcome);

#endif
