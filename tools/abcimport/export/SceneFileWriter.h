// Writes a scene of the export library to its files through streams that watch every write: the
// library's writers of several formats ignore what a write returns, so a full disk would leave a
// cut-off file that is reported as written.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEFILEWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEFILEWRITER_H

#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/output/ExportResult.h"

#include <assimp/scene.h>

#include <string>

// Written, or kCannotWrite with the reason; what a failed write leaves of the output and its
// companion is removed.
ExportResult WriteSceneFile(const aiScene& scene, const ExportFormat& format,
                            const std::string& path);

// The refusal of a write that failed for the system's reason `error` (an errno value; 0 when not
// known, and then `fallback` says what is known).
ExportResult CannotWrite(int error, const std::string& fallback = {});

// Removes the output and its companion where they are regular files.
void RemovePartialOutput(const std::string& path, const ExportFormat& format);

#endif
