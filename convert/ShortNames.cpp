/*
 * Shortens a list of names in place in one pass, where an earlier name keeps its form and a later
 * equal one is numbered.
 */
#include "convert/ShortNames.h"

#include <algorithm>
#include <unordered_set>

namespace
{

// A 31-byte name keeps 29 bytes before "~2". The suffix must not be longer than kMaxShortName, or
// the subtraction wraps.
std::string WithSuffix(const std::string& name, const std::string& suffix)
{
    return name.substr(0, std::min(name.size(), kMaxShortName - suffix.size())) + suffix;
}

} // namespace

std::size_t MakeShortUniqueNames(std::vector<std::string>& names, bool nameTheEmpty)
{
    std::size_t changed = 0;
    std::unordered_set<std::string> before;
    for (std::string& name : names)
    {
        std::string shortName = name.substr(0, std::min(name.size(), kMaxShortName));
        if (shortName.empty() && nameTheEmpty)
            shortName = "~1";
        // Each try starts from the original name, so suffixes do not pile up: "a", "a~2", "a" ends
        // as "a", "a~2", "a~3".
        for (int n = 2; before.count(shortName); ++n)
            shortName = WithSuffix(name.substr(0, kMaxShortName), "~" + std::to_string(n));
        if (shortName != name)
        {
            ++changed;
            name = shortName;
        }
        before.insert(name);
    }
    return changed;
}
