// Key times as glTF wants them: in seconds, strictly increasing once rounded to single precision.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_KEYSECONDS_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_KEYSECONDS_H

#include "abc/AbcFamily.h"
#include "tools/abcimport/gltf/GltfDocument.h"
#include "warning/Warning.h"

#include <span>
#include <string>
#include <vector>

// Times in milliseconds that do not increase (or are not finite numbers) are moved to 1 ms after
// the one before, a first one to 0; `adjusted` tells whether any was.
std::vector<double> KeySeconds(std::span<const double> milliseconds, bool& adjusted);

// Adds the times of an animation's keys, given in milliseconds, as the one input accessor that
// serves every channel of the animation `name` (UTF-8); a warning tells when they were moved.
int AddKeyTimes(gltf::Document& document, std::span<const double> milliseconds,
                const std::string& name, AbcFamily family, Warnings& warnings);

#endif
