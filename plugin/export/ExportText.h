// The export plug-in's words: the box of a refused export, and one line per warning of an export
// that was written.
#ifndef VORNICK_PLUGIN_EXPORT_EXPORTTEXT_H
#define VORNICK_PLUGIN_EXPORT_EXPORTTEXT_H

#include "warning/Warning.h"

#include <string>
#include <vector>

// Why nothing was written to `path`: `problem` is the export's or the writer's words.
std::string ExportRefusalText(const std::string& path, const std::string& problem);

// One line of the warnings box.
std::string ExportWarningLine(const Warning& warning);
std::vector<std::string> ExportWarningLines(const Warnings& warnings);

#endif
