// What a caller chooses about one import; the defaults are the plug-in's import command.
#ifndef VORNICK_IMPORT_IMPORTOPTIONS_H
#define VORNICK_IMPORT_IMPORTOPTIONS_H

#include "host/msJointFunctions.h"
#include "import/children/ChildModelFolder.h"

#include <cstdint>
#include <string>
#include <vector>

struct ImportOptions
{
    // The level of detail the host model is built from: 0, the most detailed, is the plug-in's.
    std::uint32_t lod = 0;
    // Keeps each version-6 vertex's position before the bake in the outcome (frame 0 of the first
    // animation for the vertices of vertex-animated nodes), for exports that pose the model again.
    bool keepPositionsBeforeBake = false;
    // Joints and animations: after the meshes and the materials, one joint per node, the keys of
    // the timeline's animations and each vertex's weights, through `jointFunctions` (null, or
    // without the joint functions: the meshes alone, and a warning).
    bool joints = false;
    // The timeline's animations in this order, by name (bytes as in the file or their UTF-8
    // form); empty for every animation that has keys.
    std::vector<std::string> animations;
    const msJointFunctions* jointFunctions = nullptr;
    // The animations of the child models a later-version file names join its own, each child looked
    // for in the input's own folder (then in `childModelFolders`) and read by `readChildFile` (the
    // framework's read of a whole file when none is given).
    bool childModels = true;
    ReadChildFileBytes readChildFile;
    // Looked in after the input's folder, in this order; the plug-in names none.
    std::vector<std::string> childModelFolders;
};

#endif
