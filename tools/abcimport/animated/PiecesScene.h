// The animated export of a later-version model: its node tree as glTF nodes at their rest
// transforms, each piece's mesh on a node of its own at the scene's root, skinned by one skin
// whose joints are every node, the animations, and each socket as a child node of its node.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESSCENE_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESSCENE_H

#include "abc/AbcPiecesModel.h"
#include "modellib/HostModel.h"
#include "tools/abcimport/animated/AnimatedExport.h"

#include <cstdint>

// `levelImport` is the static import of level `lod`, which gives the materials, positions, normals
// and texture coordinates. Throws CExportError for values the format cannot hold and for a chosen
// animation that the file lacks or that has no key.
AnimatedScene BuildPiecesScene(const CAbcPiecesModel& model, std::uint32_t lod,
                               const HostModel& levelImport, const ExportOptions& options);

#endif
