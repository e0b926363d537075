// The animated export as a whole: the loaded file's scene built and written as glTF or GLB.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDEXPORT_H

#include "tools/abcimport/animated/AnimatedScene.h"
#include "tools/abcimport/scene/ExportFormat.h"
#include "tools/abcimport/scene/ExportResult.h"

#include <span>
#include <string>
#include <vector>

// Only glTF keeps node trees and animations the way this export writes them.
bool SupportsAnimated(const ExportFormat& format);

// `model` is the file as the static import loaded and baked it, `unbakedPositions` its vertices'
// positions before the bake (frame 0 for those of vertex-animated nodes), and `host` the static
// import made of it; the host model gives the materials and the normals. Every warning goes to
// `warnings`, whether or not the file is written.
ExportResult ExportAnimated(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                            const msModel* host, const std::string& output,
                            const ExportFormat& format, const AnimatedOptions& options,
                            std::vector<std::string>& warnings);

#endif
