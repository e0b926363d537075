// The converter's lines for every warning and for what became of a file's child models: abcimport's
// words, composed from the records the layers below return.
#ifndef VORNICK_WORDS_CONVERTERLINES_H
#define VORNICK_WORDS_CONVERTERLINES_H

#include "import/ImportOutcome.h"
#include "import/children/ChildModelRecord.h"
#include "warning/Warning.h"

#include <string>
#include <vector>

// The line for a warning, without the "warning: " before it. The child models' kinds name their
// child by the record of `children` that has its entry, by the entry's number without one.
std::string WarningLine(const Warning& warning, const ChildModelsOutcome* children = nullptr);

// The line for a model the export pipeline refused, naming the file it was read from.
std::string ExportRefusalLine(const std::string& path, const std::string& problem);

// "found as examples/base.abc, 2 animations taken", "left out: no file "base.abc" in examples", ...
std::string ChildModelFateText(const ChildModelRecord& record);

// The fate as one word for scripts: "taken", "missing", "other tree", ...
const char* ChildModelFateName(ChildModelFate fate);

// One line per child left out and per warning of their animations, each naming the child as
// stored.
std::vector<std::string> ChildModelWarningLines(const ChildModelsOutcome& outcome);

// The refusal of an import as the converter says it: the plug-in's words, with the system's
// reason after them for a file that cannot be opened ("Error Opening: x.abc: No such file or
// directory"); empty when the import went through.
std::string ImportRefusalLine(const ImportOutcome& outcome);

#endif
