// The animated export's glTF document carried over into the export library's scene, so that
// COLLADA and FBX get the same node tree, skin and animations as the glTF: nodes with their rest
// transforms, the skin's joints as bones with their weights and offset matrices, and every
// animation's translation and rotation channels at the same key times.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_DOCUMENTSCENE_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_DOCUMENTSCENE_H

#include "tools/abcimport/gltf/GltfDocument.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/output/ExportResult.h"
#include "warning/Warning.h"

#include <assimp/scene.h>

#include <memory>
#include <string>

// The key times of the scene's animations are in seconds, one tick a second: the library's COLLADA
// writer takes ticks for seconds, its FBX writer divides them by the ticks per second.
constexpr double kSceneTicksPerSecond = 1;

// `rootName` names the scene's root when the document's scene has several nodes at its root.
// Names are made plain (see PlainName) unless `format` carries any name. Morph targets have no
// place in the scene: a warning counts the meshes that lose them.
std::unique_ptr<aiScene> SceneOfDocument(const gltf::Document& document,
                                         const std::string& rootName, const ExportFormat& format,
                                         Warnings& warnings);

// The document written as `format` through the export library, its lengths times `options.scale`.
ExportResult WriteDocumentScene(const gltf::Document& document, const ExportFormat& format,
                                const std::string& path, const ExportOptions& options,
                                Warnings& warnings);

#endif
