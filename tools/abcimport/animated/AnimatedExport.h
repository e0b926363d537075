// The animated export: a loaded file's node tree and animations built into a glTF document and
// written as glTF or GLB, after the two families of the format: the version-6 geometry
// (GeometryScene) and the later versions' pieces (PiecesScene).
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDEXPORT_H

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "host/msLib.h"
#include "modellib/HostModel.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/output/ExportResult.h"
#include "warning/Warning.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What either family's build makes: the document and what the export leaves out or changes.
struct AnimatedScene
{
    gltf::Document document;
    Warnings warnings;
};

// glTF keeps node trees, skins and animations as this export writes them; COLLADA and FBX get
// the same through the export library's scene, without the vertex frames.
bool SupportsAnimated(const ExportFormat& format);

// `model` is the file as the static import loaded and baked it, `unbakedPositions` its vertices'
// positions before the bake (frame 0 for those of vertex-animated nodes), and `host` the static
// import made of it; the host model gives the materials and the normals. Every warning goes to
// `warnings`, whether or not the file is written.
ExportResult ExportAnimatedGeometry(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                                    const msModel* host, const std::string& output,
                                    const ExportFormat& format, const ExportOptions& options,
                                    Warnings& warnings);

// The same for a later-version model: `host` is the static import of level `lod` of `model`.
ExportResult ExportAnimatedPieces(const CAbcPiecesModel& model, std::uint32_t lod,
                                  const msModel* host, const std::string& output,
                                  const ExportFormat& format, const ExportOptions& options,
                                  Warnings& warnings);

// The animated export's scene of a version-6 file: its node tree as a tree of nodes under one root
// that turns it into the host's axes, each node with the mesh of its own triangles, and the
// animations; the vertex frames of vertex-animated nodes play as morph targets.
// `model` is the file as loaded (baked or not: only its records are read), `unbakedPositions`
// vertex i's position as the file holds it, one per vertex of the model. Throws CExportError for
// values the formats cannot hold and for a chosen animation that the file lacks or that has no
// keyframe. `restImport` is the static import of the same file; it gives the materials and the
// normals.
AnimatedScene BuildGeometryScene(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                                 const HostModel& restImport, const ExportOptions& options);

// The animated export of a later-version model: its node tree as glTF nodes at their rest
// transforms, each piece's mesh on a node of its own at the scene's root, skinned by one skin
// whose joints are every node, the animations, and each socket as a child node of its node.
// `levelImport` is the static import of level `lod`, which gives the materials, positions, normals
// and texture coordinates. Throws CExportError for values the format cannot hold and for a chosen
// animation that the file lacks or that has no key.
AnimatedScene BuildPiecesScene(const CAbcPiecesModel& model, std::uint32_t lod,
                               const HostModel& levelImport, const ExportOptions& options);

#endif
