// What an LTA written from a model leaves out: items LTA cannot hold, or that compiling the text
// would not give back. Each kind that differs is one LeftOutOfLta warning, its subject one of
// these names and its count how many items differ.
#ifndef VORNICK_LTA_LTALEFTOUT_H
#define VORNICK_LTA_LTALEFTOUT_H

#include "abc/AbcPiecesModel.h"
#include "warning/Warning.h"

namespace lta_left_out
{

inline constexpr const char* kChildModels = "child models";           // entries after 0, and blocks
inline constexpr const char* kOwnRelations = "own relations";         // child model 0's transforms
inline constexpr const char* kOwnId = "own id";                       // child model 0's id
inline constexpr const char* kLodLinks = "lod links";                 // vertices not 0xCDCD
inline constexpr const char* kWeightOffsets = "weight offsets";       // not bias · B⁻¹ · P
inline constexpr const char* kPieceSettings = "piece settings";       // not 5, 1, 1
inline constexpr const char* kPieceU16 = "piece u16";                 // not 0
inline constexpr const char* kAnimationU32 = "animation u32";         // not 0xFFFFFFFF
inline constexpr const char* kAnimationBinding = "animation binding"; // dims or time not bound
inline constexpr const char* kReserved = "reserved bytes";            // not all zero
inline constexpr const char* kVersion = "version";                    // not 12
inline constexpr const char* kNodeIndices = "node indices";           // not the node's place
inline constexpr const char* kHeaderCounts = "header counts";         // not those of the contents

} // namespace lta_left_out

// Appends one warning for each kind of item of `model` that an LTA text of it would not give back.
void FindLeftOutOfLta(const CAbcPiecesModel& model, Warnings& warnings);

#endif
