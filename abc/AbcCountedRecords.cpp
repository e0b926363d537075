/*
 * Holds a section's own record count to the Header's and raises any difference at the count's
 * offset.
 */
#include "abc/AbcCountedRecords.h"

#include <string>

void RequireAnnouncedCount(CAbcCursor& f, const char* what, std::uint64_t count,
                           std::uint64_t announced)
{
    // The count is a u32 just read, so it began 4 bytes back.
    if (count != announced)
        f.FailAt(f.Position() - 4, "the section holds " + std::to_string(count) + " " + what +
                                       " at offset " + std::to_string(f.Position() - 4) +
                                       ", but the Header announces " + std::to_string(announced));
}
