// Turns the host model into the export library's scene: a root node with one child per host
// mesh, in order and by name; the child holds a mesh only when the host mesh has triangles.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEBUILDER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_SCENEBUILDER_H

#include "modellib/HostModel.h"

#include <assimp/scene.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// A model the formats cannot hold; the message names the mesh.
class ExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct SceneOptions
{
    std::string rootName = "model"; // a file name, not bytes of the model
    bool recomputeNormals = false;
    bool plainNames = false; // see PlainName
    // Texture names are written only when they name a file here (or an absolute one that exists):
    // anything else would be a broken reference in the written file.
    std::filesystem::path textureFolder;
};

// Throws ExportError for a non-finite position, normal or texture coordinate, or a triangle that
// names a vertex or normal the mesh does not have.
void CheckExportable(const HostModel& model);

// Checks the model as CheckExportable does first.
std::unique_ptr<aiScene> BuildScene(const HostModel& model, const SceneOptions& options);

#endif
