#include "plugin/export/ModuleExport.h"

#include "abc/AbcFileOutput.h"
#include "abc/AbcPiecesWriter.h"
#include "abc/AbcWriteError.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "lta/LtaWriter.h"
#include "plugin/export/ExportText.h"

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

namespace
{

// The writer's words name the path first when it is the file that failed; the box names it once.
std::string WriteProblem(const CAbcWriteError& error, const std::string& path)
{
    const std::string text = error.what();
    const std::string prefix = path + ": ";
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

} // namespace

ModuleExportOutcome ExportHostModel(msModel* model, const std::string& path, bool lta,
                                    const msReadFunctions& readers)
{
    ModuleExportOutcome outcome;
    ExportOptions options;
    options.readFunctions = &readers;
    options.readCarried = ReadCarriedModelBlock;
    const ExportOutcome exported = RunExport(model, options);
    if (!exported.Exported())
    {
        outcome.refusal = ExportRefusalText(path, exported.problem);
        return outcome;
    }
    Warnings warnings = exported.warnings;
    try
    {
        // The file is made whole in memory before it is opened, so a model the format cannot
        // hold leaves any file of that name as it was; a write that fails removes what it wrote.
        if (lta)
        {
            std::string text;
            WriteLta(*exported.model, text, warnings);
            WriteBytesToFile(std::vector<std::uint8_t>(text.begin(), text.end()), path);
        }
        else
        {
            WriteBytesToFile(CAbcPiecesWriter(*exported.model).Write(), path);
        }
    }
    catch (const CAbcWriteError& error)
    {
        outcome.refusal = ExportRefusalText(path, WriteProblem(error, path));
        return outcome;
    }
    catch (const CLtaWriteError& error)
    {
        outcome.refusal = ExportRefusalText(path, error.what());
        return outcome;
    }
    outcome.written = true;
    outcome.warningLines = ExportWarningLines(warnings);
    return outcome;
}
