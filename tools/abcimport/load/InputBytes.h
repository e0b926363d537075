// The converter's read of a whole input into memory, so that everything after it works on bytes and
// the file is opened once per run.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H

#include "import/ImportInput.h"
#include "import/ImportOutcome.h"

#include <cstdint>
#include <string>
#include <vector>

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

#endif
