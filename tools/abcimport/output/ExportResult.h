// What an export of a model to a file came to.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTRESULT_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTRESULT_H

#include "modellib/HostModel.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "warning/Warning.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

// What every export format demands of the host model before anything is written.
// A model the formats cannot hold; the message names the mesh.
class CExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws CExportError for a non-finite position, normal or texture coordinate, or a triangle that
// names a vertex or normal the mesh does not have.
void CheckExportable(const HostModel& model);

// Throws CExportError, naming the joint, for a rest or key that holds a value which is not a finite
// number: the formats that carry joints would write it as such.
void CheckJointsFinite(const HostModel& model);

// Texture names are written only when they name a file in `folder` (or an absolute one that
// exists): anything else would be a broken reference in the written file.
bool TextureFileExists(const std::string& name, const std::filesystem::path& folder);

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
    // What the written file changed of the model (names .ms3d cannot hold as they are).
    Warnings warnings{};
};

// kModelNotExportable for a model `format` cannot hold, pointing to the host JSON, which can.
ExportResult NotExportable(const CExportError& error, const ExportFormat& format);

#endif
