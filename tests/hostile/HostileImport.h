// One import of an untrusted file, checked for what must hold whatever its bytes: it is either
// imported into a well-formed host model or refused with the host model exactly as it was, and it
// never takes memory out of proportion to the file.
#ifndef VORNICK_TESTS_HOSTILE_HOSTILEIMPORT_H
#define VORNICK_TESTS_HOSTILE_HOSTILEIMPORT_H

#include "import/ImportOutcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Heap use an import may take: this many bytes per byte of the file, plus the fixed part (the
// file's read buffer and the small objects of one import).
inline constexpr std::size_t kHeapBytesPerFileByte = 32;
inline constexpr std::size_t kHeapFixedBytes = 512 * 1024;

struct HostileOutcome
{
    int status = -1; // 0 when imported, as the plug-in returns
    ImportStatus kind = ImportStatus::CannotOpen;
    std::string message;
    std::size_t peakHeapBytes = 0;
    int meshes = 0;
    int triangles = 0; // over all meshes
    int joints = 0;
    Warnings warnings;
    // Every broken promise, in words; empty when the import behaved.
    std::vector<std::string> problems;
};

// Imports the file at `path` (`size` bytes) into a host model that already holds a material and a
// mesh, through a fresh CAbcModel, and checks the result.
HostileOutcome ImportHostile(const std::string& path, std::uint64_t size);

#endif
