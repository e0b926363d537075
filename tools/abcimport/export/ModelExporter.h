// Writes a host model to a file in one of the export formats.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_MODELEXPORTER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_MODELEXPORTER_H

#include "host/msLib.h"
#include "tools/abcimport/export/ExportFormat.h"
#include "tools/abcimport/texture/ModelTexture.h"

#include <cstdint>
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

struct ExportResult
{
    enum Status
    {
        kWritten,
        kModelNotExportable, // the format cannot hold the model; nothing was written
        kCannotWrite,
    };
    Status status = kWritten;
    std::string message; // empty when written
    // Names the format cannot hold as they are (.ms3d's 31 bytes), changed in the written file.
    std::uint64_t namesChanged = 0;
};

bool IsMs3d(const ExportFormat& format);

// glb and gltf, which our own writer writes; the other formats go through the export library.
bool IsGltf(const ExportFormat& format);

ExportResult ExportModel(const msModel* model, const std::string& path, const ExportFormat& format,
                         const ExportOptions& options);

#endif
