// The export library's OBJ writer groups each mesh with a `g` line only; readers such as Blender
// split a file into objects on `o` lines, so each group gets one of the same name before it.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_OBJOBJECTLINES_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_OBJOBJECTLINES_H

#include <functional>
#include <string>
#include <string_view>

// A pass over a file the export library wrote: its text read whole, changed, and written back.
// `edit` changes the text in place and returns false when it cannot; the file is written again
// only when it returns true. False when the file cannot be read, edited or written.
bool RewriteFile(const std::string& path, const std::function<bool(std::string&)>& edit);

// The text with an `o NAME` line before every `g NAME` line.
std::string WithObjectLines(std::string_view obj);

// Rewrites the OBJ file at `path` so; false when it cannot be read or written again.
bool AddObjectLines(const std::string& path);

#endif
