// The skeleton of a later-version model as the skinned export writes it: each node's rest
// transform relative to its parent, taken from the bind matrices in the converted space, and the
// inverse bind matrices computed from those written transforms.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESSKELETON_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_PIECESSKELETON_H

#include "abc/AbcPiecesModel.h"

#include <array>
#include <string>
#include <vector>

struct SkinnedRest
{
    std::array<float, 3> translation{};
    std::array<float, 4> rotation{0, 0, 0, 1}; // x, y, z, w at unit length
    std::array<float, 3> scale{1, 1, 1};
};

struct SkinnedSkeleton
{
    std::vector<SkinnedRest> rest; // one per node, in the file's depth-first order
    // The inverse of each node's rest transform composed from the root, column-major as glTF
    // stores matrices.
    std::vector<std::array<float, 16>> inverseBind;
};

// `names` holds each node's name as written, for the messages. Throws CExportError for a bind
// matrix that holds a value which is not a finite number or that cannot be inverted.
SkinnedSkeleton BuildSkeleton(const CAbcPiecesModel& model, const std::vector<std::string>& names);

#endif
