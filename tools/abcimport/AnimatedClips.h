// The animations of the file as the export library holds them: one per animation, with a
// translation and a rotation track for every node, sampled at the animation's keyframes.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATEDCLIPS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATEDCLIPS_H

#include "tools/abcimport/AnimatedNodeList.h"

#include <assimp/anim.h>

#include <memory>
#include <string>
#include <vector>

// A keyframe's value is taken as its time in milliseconds. Times that do not increase are moved
// to 1 ms after the one before; `adjusted` tells whether any was. The result is in seconds and
// strictly increasing also once rounded to single precision, as glTF demands.
std::vector<double> KeyFrameSeconds(const AbcAnimation& animation, bool& adjusted);

// The animation at `animationIndex` of the model; it has at least one keyframe. Channels name
// their nodes by the names the scene gives them.
std::unique_ptr<aiAnimation> BuildClip(const CAbcModel& model, std::uint32_t animationIndex,
                                       const AnimatedNodeList& list,
                                       std::vector<std::string>& warnings);

#endif
