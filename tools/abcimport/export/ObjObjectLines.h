// The export library's OBJ writer groups each mesh with a `g` line only; readers such as Blender
// split a file into objects on `o` lines, so each group gets one of the same name before it.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_OBJOBJECTLINES_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_OBJOBJECTLINES_H

#include <string>
#include <string_view>

// The text with an `o NAME` line before every `g NAME` line.
std::string WithObjectLines(std::string_view obj);

// Rewrites the OBJ file at `path` so; false when it cannot be read or written again.
bool AddObjectLines(const std::string& path);

#endif
