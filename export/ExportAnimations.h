// The keyframer's timeline back as the file's animations: one per timeline line of the model's
// own, each over its span of frames, every node's transform at every frame where any joint has a
// key, relative to its parent and in the file's space.
#ifndef VORNICK_EXPORT_EXPORTANIMATIONS_H
#define VORNICK_EXPORT_EXPORTANIMATIONS_H

#include "abc/AbcPiecesRecords.h"
#include "export/ExportComment.h"
#include "export/ExportNodes.h"

#include <optional>
#include <string>
#include <vector>

// The frames an animation takes its keys from: [low, high), or [low, high] for the last one.
struct AnimationSpan
{
    std::string name;
    int first = 1; // the frame of time 0
    double low = 0;
    double high = 0;
    bool highIncluded = false;
};

// The first `own` lines, each up to the next line's first frame, the last line's up to the total
// frames (or every frame, without them), each end with half a frame of slack; without lines,
// one span `base` over every frame.
std::vector<AnimationSpan> SpansOf(const std::vector<TimelineLine>& lines, std::size_t own,
                                   std::optional<int> totalFrames);

// The animations' names, key times and transforms; dims, interpolation and key strings are left
// to the caller. False, with the outcome set, for a key that is not made of finite numbers.
bool ExportAnimations(const HostSnapshot& snapshot, const NodeTree& tree,
                      const std::vector<AnimationSpan>& spans,
                      abc::Array<AbcPiecesAnimation>& animations, ExportOutcome& outcome);

#endif
