// The warnings of a successful import one a line, composed once for both hosts: the converter
// prints them after "warning: ", the modeller's plug-in lists them in one message box.
#ifndef VORNICK_WORDS_IMPORTWARNINGS_H
#define VORNICK_WORDS_IMPORTWARNINGS_H

#include "import/ImportOutcome.h"

#include <string>
#include <vector>

// What the LTA reader skipped, the import's own warnings, then one line per child model left out
// and per warning of the children's animations: the converter's words.
std::vector<std::string> ImportWarningLines(const ImportOutcome& outcome);

// The same lines for the modeller's box, except that a warning which cost the model its joints,
// or one of what the LTA reader skipped, keeps the words the plug-in has always shown for it.
std::vector<std::string> ModellerWarningLines(const ImportOutcome& outcome);

#endif
