// Writes a host model to a file in one of the export formats, each through its writer: glTF of
// gltf/, the other writers of export/, the host JSON of the model library.
#ifndef VORNICK_TOOLS_ABCIMPORT_RUN_MODELEXPORTER_H
#define VORNICK_TOOLS_ABCIMPORT_RUN_MODELEXPORTER_H

#include "host/msLib.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/output/ExportResult.h"

#include <string>

// Writes with the format's own writer; `options.textureFolder` is taken to be the output's folder.
ExportResult ExportModel(const msModel* model, const std::string& path, const ExportFormat& format,
                         const ExportOptions& options);

#endif
