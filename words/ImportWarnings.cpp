#include "words/ImportWarnings.h"

#include "words/ConverterLines.h"
#include "words/ModellerBoxes.h"

namespace
{

std::vector<std::string> Lines(const ImportOutcome& outcome, bool modeller)
{
    std::vector<std::string> lines;
    // What the LTA reader skipped comes first, as the file was read before it was imported.
    for (const Warnings* warnings : {&outcome.readWarnings, &outcome.warnings})
    {
        for (const Warning& warning : *warnings)
        {
            std::string box = modeller ? WarningBox(warning) : std::string();
            lines.push_back(box.empty() ? WarningLine(warning) : std::move(box));
        }
    }
    for (std::string& line : ChildModelWarningLines(outcome.childModels))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

std::vector<std::string> ImportWarningLines(const ImportOutcome& outcome)
{
    return Lines(outcome, false);
}

std::vector<std::string> ModellerWarningLines(const ImportOutcome& outcome)
{
    return Lines(outcome, true);
}
