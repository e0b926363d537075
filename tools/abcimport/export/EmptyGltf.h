// glTF for a model without a single triangle. The export library writes such a scene with an
// empty buffer, which glTF forbids; this writes the node tree and materials by hand instead, with
// no buffer at all.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_EMPTYGLTF_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_EMPTYGLTF_H

#include "modellib/HostModel.h"

#include <string>

bool HasTriangles(const HostModel& model);

// The glTF JSON of the model's nodes and materials; `rootName` is a file name.
std::string EmptyGltfJson(const HostModel& model, const std::string& rootName);

// Writes the JSON as a .gltf, or wrapped in a GLB container when `binary`; false when the file
// could not be written completely.
bool WriteEmptyGltf(const HostModel& model, const std::string& rootName, const std::string& path,
                    bool binary);

#endif
