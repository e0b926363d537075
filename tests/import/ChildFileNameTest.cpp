/*
 * Pins how a stored child path is cut to its last component, with both slash kinds as separators
 * and letter case kept.
 */
#include "import/children/ChildFileName.h"

#include <gtest/gtest.h>

TEST(ChildFileNameTest, TheLastComponentOnlyAndNoneThatNamesNoFile)
{
    // The explicit length 9 keeps the zero byte and the ".abc" after it; a plain literal would
    // stop at "base".
    const struct
    {
        std::string stored, expected;
    } cases[] = {
        {"/goodman.abc", "goodman.abc"},
        {"basemodel.abc", "basemodel.abc"},
        {"multi\\deathbase.abc", "deathbase.abc"},
        {"../../models/base.abc", "base.abc"},
        {"C:\\Games\\Models\\Base.ABC", "Base.ABC"},
        {"/usr/share/base.abc", "base.abc"},
        {"", ""},
        {"models/", ""},
        {"models\\..", ""},
        {".", ""},
        {std::string("base\0.abc", 9), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChildFileName(c.stored), c.expected) << c.stored;
}
