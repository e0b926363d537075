#include "plugin/export/ModuleExport.h"

bool AsksForLta(std::string_view path)
{
    constexpr std::string_view kLta = ".lta";
    if (path.size() < kLta.size())
        return false;
    const std::string_view end = path.substr(path.size() - kLta.size());
    for (std::size_t i = 0; i < kLta.size(); ++i)
    {
        const char c = end[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kLta[i])
            return false;
    }
    return true;
}

ModuleExportOutcome ExportHostModel(msModel* model, const std::string& path, bool lta)
{
    // The export pipeline and the host's reading functions are not part of this build yet, so
    // every export is refused, in words that say so, and nothing is written.
    (void)model;
    ModuleExportOutcome outcome;
    outcome.refusal = std::string("The export to ") + (lta ? "LTA" : "ABC") +
                      " is not available in this build, so " + path + " was not written.";
    return outcome;
}
