// The warnings box's text: one line each, the first twenty, then how many more.
#include "plugin/WarningBox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

// The input of the box: "warning 1" up to "warning count", or an empty list for 0.
std::vector<std::string> Lines(std::size_t count)
{
    std::vector<std::string> lines;
    for (std::size_t i = 1; i <= count; ++i)
        lines.push_back("warning " + std::to_string(i));
    return lines;
}

// The expected text for lines first to last, with a line break between two lines but none at the
// end: Joined(1, 2) is "warning 1\nwarning 2".
std::string Joined(std::size_t first, std::size_t last)
{
    std::string text;
    for (std::size_t i = first; i <= last; ++i)
        text += (i > first ? "\n" : "") + std::string("warning ") + std::to_string(i);
    return text;
}

struct BoxCase
{
    std::size_t lines;
    std::string text;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.lines << " lines";
}

class WarningBox : public testing::TestWithParam<BoxCase>
{
};

TEST_P(WarningBox, ListsAtMostTwentyLinesThenHowManyMore)
{
    EXPECT_EQ(WarningBoxText(Lines(GetParam().lines)), GetParam().text);
}

// The counts sit on the edges: none, one, exactly twenty with no closing line, and one past it.
// With 45 lines, twenty are listed and 25 remain.
INSTANTIATE_TEST_SUITE_P(Counts, WarningBox,
                         testing::Values(BoxCase{0, ""}, BoxCase{1, "warning 1"},
                                         BoxCase{20, Joined(1, 20)},
                                         BoxCase{21, Joined(1, 20) + "\nand 1 more"},
                                         BoxCase{45, Joined(1, 20) + "\nand 25 more"}));

} // namespace
