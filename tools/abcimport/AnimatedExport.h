// The animated export as a whole: the scene of the static import's model built with the positions
// as read, and written as glTF or GLB.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATEDEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATEDEXPORT_H

#include "tools/abcimport/AnimatedScene.h"
#include "tools/abcimport/export/ExportFormat.h"
#include "tools/abcimport/export/ModelExporter.h"

#include <span>
#include <string>
#include <vector>

// Only glTF keeps node trees and animations the way this export writes them.
bool SupportsAnimated(const ExportFormat& format);

// `model` is loaded and baked by the static import, `unbakedPositions[i]` vertex i's position as
// read before the bake, and `host` the host model the import built; it gives the materials and
// the normals.
// Every warning goes to `warnings`, whether or not the file is written.
ExportResult ExportAnimated(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                            const msModel* host, const std::string& output,
                            const ExportFormat& format, const AnimatedOptions& options,
                            std::vector<std::string>& warnings);

#endif
