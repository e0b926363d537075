// The export module's one call of the export: the host model written to the chosen file, and what
// the plug-in shows of it.
#ifndef VORNICK_PLUGIN_EXPORT_MODULEEXPORT_H
#define VORNICK_PLUGIN_EXPORT_MODULEEXPORT_H

#include "host/msLib.h"
#include "host/msReadFunctions.h"

#include <string>
#include <string_view>
#include <vector>

struct ModuleExportOutcome
{
    bool written = false;
    std::string refusal;                   // why nothing was written, for the message box
    std::vector<std::string> warningLines; // what the written file lacks or changed, one a line
};

// Whether the chosen name asks for LTA text rather than an ABC file: it ends in ".lta", in any
// letter case.
bool AsksForLta(std::string_view path);

// Writes `model` to `path`, as LTA text when `lta`, else as an ABC file, reading it through the
// model library's readers `readers` (those it lacks null); the model is only read. On a refusal
// nothing is written, and a write that fails leaves no file behind.
ModuleExportOutcome ExportHostModel(msModel* model, const std::string& path, bool lta,
                                    const msReadFunctions& readers);

#endif
