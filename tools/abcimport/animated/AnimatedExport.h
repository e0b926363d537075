// The animated export as a whole: the loaded file's scene built and written as glTF or GLB.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDEXPORT_H

#include "tools/abcimport/animated/AnimatedScene.h"
#include "tools/abcimport/export/ExportFormat.h"
#include "tools/abcimport/export/ModelExporter.h"

#include <span>
#include <string>
#include <vector>

// Only glTF keeps node trees and animations the way this export writes them.
bool SupportsAnimated(const ExportFormat& format);

// The positions the export starts from, taken from a model loaded without the bake: each vertex as
// read, except that those of vertex-animated nodes stand at frame 0 of the first animation, as the
// rest pose has them, instead of at their placeholders.
std::vector<Vec3> PositionsBeforeBake(CAbcModel& unbaked);

// `model` is the file as the static import loaded and baked it, `unbakedPositions` what
// PositionsBeforeBake gave before that bake, and `host` the static import made of it; the host
// model gives the materials and the normals. Every warning goes to `warnings`, whether or not the
// file is written.
ExportResult ExportAnimated(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                            const msModel* host, const std::string& output,
                            const ExportFormat& format, const AnimatedOptions& options,
                            std::vector<std::string>& warnings);

#endif
