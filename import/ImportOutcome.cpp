/*
 * Turns a size limit into the words of a refusal.
 */
#include "import/ImportOutcome.h"

#include "import/ImportInput.h"

std::string LargerThan(std::uint64_t limit)
{
    // kMaxInputBytes is 4 GiB less one byte, so it is rounded.
    return "it is larger than " +
           (limit == kMaxInputBytes ? std::string("4 GiB") : std::to_string(limit) + " bytes");
}
