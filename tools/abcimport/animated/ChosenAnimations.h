// Which animations an animated export writes, the same for every layout: those named, or every one
// that has keys, with the words of its warnings and refusals.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_CHOSENANIMATIONS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_CHOSENANIMATIONS_H

#include "convert/AnimationChoice.h"

#include <cstddef>
#include <string>
#include <vector>

// The animations of `names` (bytes as in the file, or their UTF-8 form), each once, in the order
// named; with no names every animation that has keys, and a warning for each that has none.
// `keyWord` is what the layout calls a key in messages ("keyframe", "key"). Throws CExportError for
// a name the file lacks and for a named animation without keys.
std::vector<std::size_t> ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                          const std::vector<std::string>& names,
                                          const std::string& keyWord,
                                          std::vector<std::string>& warnings);

#endif
