// The static glTF and GLB export: the host model as a document of our own glTF writer, a root
// named after the input with one node per host mesh, in order and by name; a node holds a mesh
// only when its host mesh has triangles.
#ifndef VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFEXPORT_H

#include "modellib/HostModel.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/texture/ModelTexture.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

// What a caller that writes more of each mesh (morph targets) adds to the document's build.
struct GltfMoreMeshData
{
    // Bytes the caller appends to the buffer after the meshes, reserved with theirs.
    std::size_t moreBytes = 0;
    // Adds host mesh `index` in place of AddGltfMesh; same arguments and result.
    std::function<int(gltf::Document&, std::size_t index, const std::string& name, int material)>
        addMesh = nullptr;
};

// Checks the model as CheckExportable does first. Meshes bind to their host material; a mesh
// without a valid one (or a model without materials) binds to a plain white "Default".
gltf::Document BuildGltfDocument(const HostModel& model, const ExportOptions& options,
                                 const GltfMoreMeshData& more = {});

// Adds a glTF material for each host material, in order. A material with a picture gets it
// embedded in the buffer as its base colour texture, on white; any other names its texture's file
// where that exists.
void AddGltfMaterials(gltf::Document& document, const HostModel& model,
                      const std::filesystem::path& textureFolder, const MaterialPictures& pictures);

// The most bytes AddGltfMaterials appends to the buffer for the pictures, padding included.
std::size_t GltfPictureBytes(const MaterialPictures& pictures);

// Writes the document as `format` (glb or gltf, with its .bin beside it): written, or
// kCannotWrite with the reason, nothing of the failed write left behind.
ExportResult WriteGltfDocument(const gltf::Document& document, const ExportFormat& format,
                               const std::string& path);

// The static export to glb or gltf: the document built and written, or kModelNotExportable for a
// model glTF cannot hold, nothing written.
ExportResult ExportGltf(const HostModel& model, const std::string& path, const ExportFormat& format,
                        const ExportOptions& options);

#endif
