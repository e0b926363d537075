// Turns the host model into the export library's scene: a root node with one child per host
// mesh, in order and by name; the child holds a mesh only when the host mesh has triangles.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEBUILDER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEBUILDER_H

#include "modellib/HostModel.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/output/ExportResult.h"

#include <assimp/scene.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Checks the model as CheckExportable does first. With `plainNames` names are made plain (see
// PlainName); `textureFiles` holds a file name per material that takes the place of its texture
// name, where not empty: the picture written beside the output.
std::unique_ptr<aiScene> BuildScene(const HostModel& model, const ExportOptions& options,
                                    bool plainNames = false,
                                    const std::vector<std::string>& textureFiles = {});

#endif
