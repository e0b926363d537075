/*
 * Joins warning lines with line breaks and cuts a long list short: 23 lines give the first 20,
 * then "and 3 more".
 */
#include "plugin/WarningBox.h"

std::string WarningBoxText(const std::vector<std::string>& lines)
{
    std::string text;
    const std::size_t shown = lines.size() < kMostWarningLines ? lines.size() : kMostWarningLines;
    for (std::size_t i = 0; i < shown; ++i)
    {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    if (lines.size() > shown)
        text += "\nand " + std::to_string(lines.size() - shown) + " more";
    return text;
}
