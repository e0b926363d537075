// An .ms3d file as an input of the converter: read into a host model as the modeller would hold
// it, exported to a model of pieces by the export pipeline, and that model loaded on as a file of
// pieces is, so that every output takes it.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_MS3DINPUT_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_MS3DINPUT_H

#include "tools/abcimport/load/LoadedInput.h"

#include <span>
#include <string>

// Whether the bytes begin with the modeller's mark.
bool IsMs3dBytes(std::span<const unsigned char> bytes);

// A file the reader or the export refuses is loaded as nothing, with the refusal's words in
// `refusal`; the export's warnings join the load's.
LoadedInput LoadMs3dBytes(const std::string& path, std::span<const unsigned char> bytes,
                          std::uint32_t lod, const JointRequest* joints, bool childModels,
                          const std::vector<std::string>& childFolders = {});

#endif
