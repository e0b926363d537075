// The one read of an input: the whole file into memory, so that everything after it works on
// bytes and the file is opened once per run.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H

#include <cstdint>
#include <string>
#include <vector>

// The loader numbers the bytes of a file in memory in 32 bits, as the format numbers offsets.
inline constexpr std::uint64_t kMaxInputBytes = 0xFFFFFFFFu;

struct InputBytes
{
    std::vector<unsigned char> bytes;
    // Empty when read; otherwise the words the plug-in would show for the file it cannot read.
    std::string problem;
    std::string reason; // the same without the path, in the system's words
};

// Refuses an input of more than `limit` bytes, a pipe or device that goes on past it included.
// Memory that runs out for the bytes throws std::bad_alloc.
InputBytes ReadInputBytes(const std::string& path, std::uint64_t limit = kMaxInputBytes);

#endif
