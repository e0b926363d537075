// What the animated export does alike for both families with the animations it writes: which of
// them it writes (those named, or every one that has keys), their key times in seconds, and their
// names kept apart from every other name of the document.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATIONCLIPS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_ANIMATIONCLIPS_H

#include "abc/AbcFamily.h"
#include "convert/AnimationChoice.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "warning/Warning.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// Times in milliseconds that do not increase (or are not finite numbers) are moved to 1 ms after
// the one before, a first one to 0; `adjusted` tells whether any was.
std::vector<double> KeySeconds(std::span<const double> milliseconds, bool& adjusted);

// Adds the times of an animation's keys, given in milliseconds, as the one input accessor that
// serves every channel of the animation `name` (as stored for version 6, UTF-8 for the later
// versions); a warning tells when they were moved. `seconds`, when given, gets the times written.
int AddKeyTimes(gltf::Document& document, std::span<const double> milliseconds,
                const std::string& name, AbcFamily family, Warnings& warnings,
                std::vector<double>* seconds = nullptr);

// Adds to `clip` the string of each key whose string is not empty (bytes as stored), at the
// key's time as written.
void AddKeyStrings(gltf::Animation& clip, std::span<const double> seconds,
                   const std::vector<std::string>& texts);

// Renames, with a warning each, every animation whose name a node, mesh or material has (with or
// without "_node" or "_mesh", as some readers key them), or an earlier animation.
void NameClipsApart(gltf::Document& document, Warnings& warnings);

// The animations of `names` (bytes as in the file, or their UTF-8 form), each once, in the order
// named; with no names every animation that has keys, and a warning for each that has none.
// `family` says what the layout calls a key ("keyframe" in version 6). Throws CExportError for
// a name the file lacks and for a named animation without keys.
std::vector<std::size_t> ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                          const std::vector<std::string>& names, AbcFamily family,
                                          Warnings& warnings);

#endif
