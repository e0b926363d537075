// abcimport --info: the report on each input, and an exit status that tells whether every one
// of them would be imported.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_INFOCOMMAND_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_INFOCOMMAND_H

#include "tools/abcimport/load/LoadedInput.h"
#include "tools/abcimport/output/Conversion.h"
#include "tools/abcimport/texture/ModelSkins.h"
#include "tools/abcimport/texture/PictureTexture.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The --info report on a DTX texture, as lines or as JSON: its version, size, pixel format, mips,
// flags by name, texture group and command string, and whether it converts.
// Reads `path` once; `shown` names it in the report. True when the texture converts.
bool WriteTextureInfo(const std::string& path, const std::string& shown, bool json,
                      std::ostream& out);

// The --info report on a PNG picture: the texture it would be written as, by `request` (its
// header's fields, whether the header is new or kept, the warnings), and whether it converts.
bool WritePictureInfo(const std::string& path, const std::string& shown, const DtxRequest& request,
                      bool json, std::ostream& out);

// `shown` names each input in the report; with `json`, several inputs make a JSON array. `load`
// makes the one load of each input, from which the whole report is taken; a .png input is told
// of as the texture `pictures` asks for.
ExitStatus RunInfo(const std::vector<std::string>& inputs, const std::vector<std::string>& shown,
                   bool json, std::ostream& out,
                   const std::function<LoadedInput(const std::string&)>& load,
                   const std::function<std::optional<ModelSkins>(const std::string&)>& skins = {},
                   const DtxRequest& pictures = {});

#endif
