// The animated export of a later-version model as a whole: its skinned scene built and written as
// glTF or GLB.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_SKINNEDEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_SKINNEDEXPORT_H

#include "abc/AbcPiecesModel.h"
#include "tools/abcimport/animated/AnimatedScene.h"
#include "tools/abcimport/scene/ExportFormat.h"
#include "tools/abcimport/scene/ExportResult.h"

#include <cstdint>
#include <string>
#include <vector>

// `host` is the static import of level `lod` of `model`. Every warning goes to `warnings`,
// whether or not the file is written.
ExportResult ExportSkinned(const CAbcPiecesModel& model, std::uint32_t lod, const msModel* host,
                           const std::string& output, const ExportFormat& format,
                           const AnimatedOptions& options, std::vector<std::string>& warnings);

#endif
