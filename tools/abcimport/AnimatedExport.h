// The animated export as a whole: the file read again without the bake, its scene built and
// written as glTF or GLB.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATEDEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATEDEXPORT_H

#include "tools/abcimport/AnimatedScene.h"
#include "tools/abcimport/export/ExportFormat.h"
#include "tools/abcimport/export/ModelExporter.h"

#include <string>
#include <vector>

// Only glTF keeps node trees and animations the way this export writes them.
bool SupportsAnimated(const ExportFormat& format);

// `input` is the ABC file that `host` was imported from; the host model gives the materials and
// the normals.
// Every warning goes to `warnings`, whether or not the file is written.
ExportResult ExportAnimated(const std::string& input, const msModel* host,
                            const std::string& output, const ExportFormat& format,
                            const AnimatedOptions& options, std::vector<std::string>& warnings);

#endif
