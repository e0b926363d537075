// The animated export's scene of a version-6 file: its node tree as a tree of nodes under one root
// that turns it into the host's axes, each node with the mesh of its own triangles, and the
// animations; the vertex frames of vertex-animated nodes play as morph targets.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYSCENE_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_GEOMETRYSCENE_H

#include "abc/AbcModel.h"
#include "modellib/HostModel.h"
#include "tools/abcimport/animated/AnimatedExport.h"

#include <span>
#include <string>
#include <vector>

// `model` is the file as loaded (baked or not: only its records are read), `unbakedPositions`
// vertex i's position as the file holds it, one per vertex of the model. Throws CExportError for
// values the formats cannot hold and for a chosen animation that the file lacks or that has no
// keyframe. `restImport` is the static import of the same file; it gives the materials and the
// normals.
AnimatedScene BuildGeometryScene(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                                 const HostModel& restImport, const ExportOptions& options);

#endif
