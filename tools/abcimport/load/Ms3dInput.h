// An .ms3d file as an input of the converter: read into a host model as the modeller would hold
// it, exported to a model of pieces by the export pipeline, and that model loaded on as a file of
// pieces is, so that every output takes it.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_MS3DINPUT_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_MS3DINPUT_H

#include "tools/abcimport/load/LoadedInput.h"
#include "warning/Warning.h"

#include <span>
#include <string>
#include <vector>

// Whether the bytes begin with the modeller's mark.
bool IsMs3dBytes(std::span<const unsigned char> bytes);

// The export of an .ms3d file, as the bytes of a file of pieces: empty, with the status and the
// refusal's words (empty for memory that ran out: the import's words tell it), when the reader or
// the export refused it.
struct Ms3dExport
{
    std::vector<std::uint8_t> file;
    Warnings warnings;
    ImportStatus status = ImportStatus::Imported;
    std::string refusal;

    bool Exported() const { return status == ImportStatus::Imported; }
};

Ms3dExport ExportMs3dBytes(const std::string& path, std::span<const unsigned char> bytes);

// The export loaded on; a refused file is loaded as nothing, with its words in `refusal`. The
// export's warnings join the load's.
LoadedInput LoadMs3dBytes(const std::string& path, std::span<const unsigned char> bytes,
                          std::uint32_t lod, const JointRequest* joints, bool childModels,
                          const std::vector<std::string>& childFolders = {});

#endif
