// Writes a host model to a file in one of the export formats.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_MODELEXPORTER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_MODELEXPORTER_H

#include "host/msLib.h"
#include "tools/abcimport/scene/ExportFormat.h"
#include "tools/abcimport/scene/ExportResult.h"
#include "tools/abcimport/texture/ModelTexture.h"

#include <string>

struct ExportOptions
{
    bool recomputeNormals = false;
    // The name of the scene's root node in formats that have one: the input's file name.
    std::string rootName = "model";
    // The pictures of the materials: embedded in glTF, written beside an OBJ or .ms3d (see
    // PicturesBeside); the host JSON keeps the model as it is.
    MaterialPictures pictures;
};

bool IsMs3d(const ExportFormat& format);

ExportResult ExportModel(const msModel* model, const std::string& path, const ExportFormat& format,
                         const ExportOptions& options);

#endif
