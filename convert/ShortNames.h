// Names as the modeller's fixed fields hold them: 31 bytes at most, each unique in its list.
#ifndef VORNICK_CONVERT_SHORTNAMES_H
#define VORNICK_CONVERT_SHORTNAMES_H

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kMaxShortName = 31;

// Cuts each name to 31 bytes; one that then equals a name before it ends in "~2", "~3", ...
// instead of its last bytes. With `nameTheEmpty` an empty one is "~1" first: the modeller takes an
// empty parent name for none, so a joint needs a name. Returns how many names changed.
std::size_t MakeShortUniqueNames(std::vector<std::string>& names, bool nameTheEmpty = true);

#endif
