/*
 * Pairs joints with carried nodes by shortening the carried names and looking each joint up among
 * them. The result has one full name and one source entry per joint, in joint order, and lists the
 * nodes no joint claimed.
 */
#include "export/CarriedNodes.h"

#include "convert/ShortNames.h"

#include <map>

CarriedNodeMatch MatchCarriedNodes(const std::vector<std::string>& jointNames,
                                   const CarriedModel& carried)
{
    std::vector<std::string> shortNames = carried.nodeNames;
    MakeShortUniqueNames(shortNames);
    std::map<std::string, std::size_t> byShortName;
    // Should two short names be equal, the first node keeps the name.
    for (std::size_t k = 0; k < shortNames.size(); ++k)
        byShortName.try_emplace(shortNames[k], k);
    CarriedNodeMatch match;
    std::vector<bool> used(shortNames.size(), false);
    for (const std::string& name : jointNames)
    {
        const auto found = byShortName.find(name);
        // A node serves one joint only: a second joint of the same name counts as unmatched and
        // keeps its own name.
        if (found == byShortName.end() || used[found->second])
        {
            match.fullNames.push_back(name);
            match.source.emplace_back();
            continue;
        }
        used[found->second] = true;
        match.fullNames.push_back(carried.nodeNames[found->second]);
        match.source.emplace_back(found->second);
    }
    for (std::size_t k = 0; k < used.size(); ++k)
        if (!used[k])
        {
            ++match.gone;
            match.goneNames.push_back(carried.nodeNames[k]);
        }
    return match;
}
