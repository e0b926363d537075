// A glTF document built by the converter, checked for the rules of the format that its builders
// could break with numbers worked out from an untrusted file: every value finite, every index in
// range, each accessor of the component type and type its use asks for and within its view, min
// and max where they are required and equal to the data's, unit rotations, weights summing to 1,
// joints the skin has, increasing key times.
#ifndef VORNICK_TESTS_HOSTILE_GLTFDOCUMENTCHECK_H
#define VORNICK_TESTS_HOSTILE_GLTFDOCUMENTCHECK_H

#include "tools/abcimport/gltf/GltfDocument.h"

#include <string>
#include <vector>

// Adds every broken rule, in words, to `problems`.
void CheckGltfDocument(const gltf::Document& document, std::vector<std::string>& problems);

#endif
