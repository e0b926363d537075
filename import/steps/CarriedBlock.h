// What the modeller's model cannot hold of a file of pieces, written after the timeline in the
// model comment as one LTA node, so that an export of the model gives the file back: the version,
// ids, full node names, the on-load commands, key strings, child models, bind matrices, and the
// materials' and pieces' settings.
#ifndef VORNICK_IMPORT_STEPS_CARRIEDBLOCK_H
#define VORNICK_IMPORT_STEPS_CARRIEDBLOCK_H

#include "abc/AbcPiecesModel.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The line that begins the block in the comment.
inline constexpr const char* kCarriedBlockLine = "LithTech ABC model:";

// The (abc-model ...) node, its lines ending in "\r\n", floats written so that each comes back
// exactly. `ownAnimations` counts the timeline's lines that are the file's own; `fileAnimations`
// how many of the model's animations are (the rest came from its child models).
std::string CarriedModelBlock(const CAbcPiecesModel& model, std::uint32_t lod,
                              std::size_t ownAnimations, std::size_t fileAnimations);

#endif
