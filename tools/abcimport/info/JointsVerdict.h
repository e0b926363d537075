// Whether the joints and the skinned export can be made of a loaded model, and why not: --info
// tells what --joints and --animated would leave out or refuse without writing anything.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_JOINTSVERDICT_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_JOINTSVERDICT_H

#include "tools/abcimport/load/LoadedInput.h"

#include <string>

// Why the joints of every animation with keys would be left out of the host model; empty when
// they would not, or when the input was not imported.
std::string JointsProblem(const LoadedInput& input);

// Why the skinned export of a later-version model would be refused for its bind matrices or its
// keys; empty when it would not, or when the input holds no such model.
std::string SkinnedProblem(const LoadedInput& input);

#endif
