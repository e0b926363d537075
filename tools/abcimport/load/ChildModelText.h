// The words for what became of a model's child models, as --info and the warnings show them.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_CHILDMODELTEXT_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_CHILDMODELTEXT_H

#include "import/children/ChildModelRecord.h"

#include <string>
#include <vector>

// "found as examples/base.abc, 2 animations taken", "left out: no file "base.abc" in examples", ...
std::string ChildModelFateText(const ChildModelRecord& record);

// The fate as one word for scripts: "taken", "missing", "other tree", ...
const char* ChildModelFateName(ChildModelFate fate);

// One line per child left out and per warning, each naming the child as stored.
std::vector<std::string> ChildModelWarningLines(const ChildModelsOutcome& outcome);

#endif
