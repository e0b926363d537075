// The animated export's scene: the file's node tree as a tree of nodes under one root that turns
// it into the host's axes, each node with the mesh of its own triangles, and the animations; the
// vertex frames of vertex-animated nodes play as morph targets.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDSCENE_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDSCENE_H

#include "abc/AbcModel.h"
#include "modellib/HostModel.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "tools/abcimport/texture/ModelTexture.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct AnimatedOptions
{
    std::string rootName = "model";
    // Only the animations of these names (bytes as in the file, or their UTF-8 form), in the
    // order named; all if none is named.
    std::vector<std::string> animations;
    std::filesystem::path textureFolder;
    MaterialPictures pictures; // see GltfExportOptions
    bool recomputeNormals = false;
};

struct AnimatedScene
{
    gltf::Document document;
    std::vector<std::string> warnings; // what the export leaves out or changes, one per line
};

// `model` is the file as loaded (baked or not: only its records are read), `unbakedPositions`
// vertex i's position as the file holds it, one per vertex of the model. Throws CExportError for
// values the formats cannot hold and for a chosen animation that the file lacks or that has no
// keyframe. `restImport` is the static import of the same file; it gives the materials and the
// normals.
AnimatedScene BuildAnimatedScene(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                                 const HostModel& restImport, const AnimatedOptions& options);

#endif
