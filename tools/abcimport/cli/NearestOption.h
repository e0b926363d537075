// The known long option nearest a mistyped one, so that a usage error can suggest it.
#ifndef VORNICK_TOOLS_ABCIMPORT_CLI_NEARESTOPTION_H
#define VORNICK_TOOLS_ABCIMPORT_CLI_NEARESTOPTION_H

#include <string>
#include <string_view>
#include <vector>

// Every long option ("--name") that `text` names, in the order they first appear, once each.
std::vector<std::string> LongOptionsIn(std::string_view text);

// The number of single-character insertions, deletions and substitutions that turn a into b.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The option of `known` nearest `mistyped`, the earliest among equals; empty when even the
// nearest is too far off to be what was meant.
std::string NearestOption(std::string_view mistyped, const std::vector<std::string>& known);

#endif
