#include "tools/abcimport/cli/NearestOption.h"

#include <algorithm>
#include <cctype>
#include <numeric>

std::vector<std::string> LongOptionsIn(std::string_view text)
{
    std::vector<std::string> options;
    for (std::size_t at = text.find("--"); at != std::string_view::npos; at = text.find("--", at))
    {
        std::size_t end = at + 2;
        while (end < text.size() &&
               (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            ++end;
        const std::string option(text.substr(at, end - at));
        // "--" alone, or a word that runs on after a dash, is no option.
        if (option.size() > 2 && option.back() != '-' &&
            std::find(options.begin(), options.end(), option) == options.end())
            options.push_back(option);
        at = end;
    }
    return options;
}

std::size_t EditDistance(std::string_view a, std::string_view b)
{
    // One row of the table at a time: row[j] is the distance of a's prefix to b's first j.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string NearestOption(std::string_view mistyped, const std::vector<std::string>& known)
{
    std::string nearest;
    std::size_t best = 0;
    for (const std::string& option : known)
    {
        const std::size_t distance = EditDistance(mistyped, option);
        if (nearest.empty() || distance < best)
        {
            nearest = option;
            best = distance;
        }
    }
    // A third of the name may be wrong (two letters at least), past that the guess misleads.
    const std::size_t allowed = std::max<std::size_t>(2, mistyped.size() / 3);
    return best <= allowed ? nearest : std::string();
}
