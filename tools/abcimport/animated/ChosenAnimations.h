// Which animations an animated export writes, the same for every layout: those named, or every one
// that has keys, with the words of its warnings and refusals.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_CHOSENANIMATIONS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_CHOSENANIMATIONS_H

#include "abc/AbcFamily.h"
#include "convert/AnimationChoice.h"
#include "warning/Warning.h"

#include <cstddef>
#include <string>
#include <vector>

// The animations of `names` (bytes as in the file, or their UTF-8 form), each once, in the order
// named; with no names every animation that has keys, and a warning for each that has none.
// `family` says what the layout calls a key ("keyframe" in version 6). Throws CExportError for
// a name the file lacks and for a named animation without keys.
std::vector<std::size_t> ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                          const std::vector<std::string>& names, AbcFamily family,
                                          Warnings& warnings);

#endif
