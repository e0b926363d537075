// The same geometry as a GLB file, for the comparison with the export library's own importer.
#ifndef VORNICK_BENCH_GLBREFERENCE_H
#define VORNICK_BENCH_GLBREFERENCE_H

#include "host/msLib.h"

#include <string>

namespace bench
{

// Writes the meshes of `host` to `path` as binary glTF through the export library: one mesh per
// non-empty host mesh with positions, normals and texture coordinates, and the one material.
// Throws when the library refuses.
void ExportGlb(const msModel* host, const std::string& path);

// Whether `path` holds a binary glTF file, by its magic.
bool IsGlb(const std::string& path);

} // namespace bench

#endif
