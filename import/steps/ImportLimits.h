// The most the host takes in one import, in triangles and in vertex records of the file.
#ifndef VORNICK_IMPORT_STEPS_IMPORTLIMITS_H
#define VORNICK_IMPORT_STEPS_IMPORTLIMITS_H

#include <cstdint>

inline constexpr std::uint32_t kMaxImportTriangles = 16384;
inline constexpr std::uint32_t kMaxImportVertices = 8192;

#endif
