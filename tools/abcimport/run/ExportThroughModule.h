// An .ms3d model written through the export plug-in module, as the modeller writes it: read into
// the converter's host model, the module's dialog given the output's name.
#ifndef VORNICK_TOOLS_ABCIMPORT_RUN_EXPORTTHROUGHMODULE_H
#define VORNICK_TOOLS_ABCIMPORT_RUN_EXPORTTHROUGHMODULE_H

#include "tools/abcimport/module/PlugInModule.h"
#include "tools/abcimport/output/Conversion.h"

#include <string>

// The module's boxes become the conversion's problems, a line each: its refusal under the input,
// its warnings under the output. The caller has checked whether the output may be replaced.
Conversion ExportThroughModule(const CPlugInModule& module, const std::string& input,
                               const std::string& shownInput, const std::string& output);

#endif
