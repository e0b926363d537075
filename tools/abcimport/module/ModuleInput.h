// What a plug-in module can be given: an import module reads the ABC or LTA file itself, an
// export module writes the modeller's model, which the converter reads from an .ms3d file.
#ifndef VORNICK_TOOLS_ABCIMPORT_MODULE_MODULEINPUT_H
#define VORNICK_TOOLS_ABCIMPORT_MODULE_MODULEINPUT_H

#include "tools/abcimport/module/PlugInModule.h"

#include <string>

// Whether `name` ends in ".ms3d", in any letter case.
bool HasMs3dName(const std::string& name);

// Why `module` cannot take `input` and `output` as asked (with the joints box ticked when
// `joints`), for a usage error naming the module; empty when it can.
std::string ModuleInputProblem(const CPlugInModule& module, const std::string& input,
                               const std::string& output, bool joints);

#endif
