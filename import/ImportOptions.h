// What a caller chooses about one import; the defaults are the plug-in's import command.
#ifndef VORNICK_IMPORT_IMPORTOPTIONS_H
#define VORNICK_IMPORT_IMPORTOPTIONS_H

#include <cstdint>

struct ImportOptions
{
    // The level of detail the host model is built from: 0, the most detailed, is the plug-in's.
    std::uint32_t lod = 0;
    // Keeps each version-6 vertex's position before the bake in the outcome (frame 0 of the first
    // animation for the vertices of vertex-animated nodes), for exports that pose the model again.
    bool keepPositionsBeforeBake = false;
};

#endif
