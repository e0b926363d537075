// Turns the host model into the export library's scene: a root node with one child per host
// mesh, in order and by name; the child holds a mesh only when the host mesh has triangles.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEBUILDER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEBUILDER_H

#include "modellib/HostModel.h"
#include "tools/abcimport/scene/ExportCheck.h"

#include <assimp/scene.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SceneOptions
{
    std::string rootName = "model"; // a file name, not bytes of the model
    bool recomputeNormals = false;
    bool plainNames = false; // see PlainName
    // Texture names are written only when they name a file here (or an absolute one that exists):
    // anything else would be a broken reference in the written file.
    std::filesystem::path textureFolder;
    // A file name per material that takes the place of its texture name, where not empty: the
    // picture written beside the output.
    std::vector<std::string> textureFiles;
};

// Checks the model as CheckExportable does first.
std::unique_ptr<aiScene> BuildScene(const HostModel& model, const SceneOptions& options);

#endif
