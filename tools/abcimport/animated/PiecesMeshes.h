// The meshes of the skinned export, one per piece, at one level of detail: the static import's
// positions, normals and texture coordinates (in the model's space, as a skinned mesh wants them),
// with each stored vertex's four largest influences as JOINTS_0 and WEIGHTS_0.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESMESHES_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESMESHES_H

#include "abc/AbcPiecesModel.h"
#include "modellib/HostModel.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "warning/Warning.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The most bytes AddSkinnedMeshes appends to the buffer for the level, padding included.
std::size_t SkinnedMeshBytes(const CAbcPiecesModel& model, std::uint32_t lod);

// `levelImport` is the static import of level `lod`: mesh i is piece i's, corner by corner.
// `names` holds the mesh names (UTF-8), one per piece. Returns each piece's mesh, -1 for one
// without triangles. Throws CExportError when the static import does not match the level.
std::vector<int> AddSkinnedMeshes(gltf::Document& document, const CAbcPiecesModel& model,
                                  std::uint32_t lod, const HostModel& levelImport,
                                  const std::vector<std::string>& names, bool recomputeNormals,
                                  Warnings& warnings);

#endif
