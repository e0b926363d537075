// The JSON of the reports: layout, escapes, and numbers that read back as the values they are.
#include "tools/abcimport/text/JsonOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{

TEST(JsonOut, NestsWithIndentsAndCommas)
{
    std::ostringstream out;
    JsonOut json(out);
    json.BeginObject().Key("a").Number(std::int64_t{-1}).Key("b").BeginArray();
    // An empty array stays on one line as [], and closing the outermost object adds the final
    // newline.
    json.Bool(true).Null().BeginArray().EndArray().EndArray().EndObject();
    EXPECT_EQ(out.str(), "{\n  \"a\": -1,\n  \"b\": [\n    true,\n    null,\n    []\n  ]\n}\n");
}

TEST(JsonOut, EscapesWhatJsonMust)
{
    std::ostringstream out;
    JsonOut::Escape(out, "q\" b\\ n\n t\t \x01 \xC3\xA9");
    EXPECT_EQ(out.str(), "\"q\\\" b\\\\ n\\n t\\t \\u0001 \xC3\xA9\"");
}

struct NumberCase
{
    float value;
    const char* text;
};

class JsonFloatTest : public testing::TestWithParam<NumberCase>
{
};

// The text must be the shortest for a float: 0.6f widened to double would print a long tail of
// digits after 0.6.
TEST_P(JsonFloatTest, FloatsAreTheirShortestText)
{
    std::ostringstream out;
    JsonOut(out).BeginArray().Number(GetParam().value).EndArray();
    EXPECT_EQ(out.str(), std::string("[\n  ") + GetParam().text + "\n]\n");
}

// JSON has no notation for NaN or infinity, so both come out as null.
INSTANTIATE_TEST_SUITE_P(Values, JsonFloatTest,
                         testing::Values(NumberCase{0.6f, "0.6"}, NumberCase{-2.0f, "-2"},
                                         NumberCase{1e-7f, "1e-07"},
                                         NumberCase{std::nanf(""), "null"},
                                         NumberCase{INFINITY, "null"}));

} // namespace
