// What every export format demands of the host model before anything is written.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTCHECK_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTCHECK_H

#include "modellib/HostModel.h"

#include <filesystem>
#include <stdexcept>
#include <string>

// A model the formats cannot hold; the message names the mesh.
class CExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws CExportError for a non-finite position, normal or texture coordinate, or a triangle that
// names a vertex or normal the mesh does not have.
void CheckExportable(const HostModel& model);

// Texture names are written only when they name a file in `folder` (or an absolute one that
// exists): anything else would be a broken reference in the written file.
bool TextureFileExists(const std::string& name, const std::filesystem::path& folder);

#endif
