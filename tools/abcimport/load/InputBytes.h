// The converter's read of a whole input into memory, so that everything after it works on bytes and
// the file is opened once per run.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H

#include "import/ImportOutcome.h"

#include <cstdint>
#include <string>
#include <vector>

// The loader numbers the bytes of a file in memory in 32 bits, as the format numbers offsets.
inline constexpr std::uint64_t kMaxInputBytes = 0xFFFFFFFFu;

struct InputBytes
{
    std::vector<unsigned char> bytes;
    // Imported when read; otherwise CannotOpen or CannotRead, with the system's words why.
    ImportStatus status = ImportStatus::Imported;
    std::string problem;
};

// Refuses an input of more than `limit` bytes, a pipe or device that goes on past it included.
// Memory that runs out for the bytes throws std::bad_alloc.
InputBytes ReadInputBytes(const std::string& path, std::uint64_t limit = kMaxInputBytes);

// The words on an input past `limit` bytes.
std::string TooLargeWords(std::uint64_t limit);

#endif
