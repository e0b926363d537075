// The JSON writer: both layouts, both kinds of string, and numbers that read back as the values
// they are.
#include "json/JsonOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace
{

TEST(CJsonOut, NestsWithIndentsAndCommas)
{
    std::ostringstream out;
    CJsonOut json(out);
    json.BeginObject().Key("a").Number(std::int64_t{-1}).Key("b").BeginArray();
    // The empty inner array stays on one line as "[]", while one with elements is broken over
    // lines. Closing the outermost object adds the final line break.
    json.Bool(true).Null().BeginArray().EndArray().EndArray().EndObject();
    EXPECT_EQ(out.str(), "{\n  \"a\": -1,\n  \"b\": [\n    true,\n    null,\n    []\n  ]\n}\n");
}

void WriteLongList(CJsonOut& json)
{
    json.BeginObject().Key("values").BeginArray();
    for (std::int64_t i = 0; i < 5000; ++i)
        json.Number(i).String("x");
    json.EndArray().EndObject();
}

TEST(CJsonOut, AStreamGetsTheBytesAStringGets)
{
    for (const CJsonOut::Layout layout : {CJsonOut::Layout::kIndented, CJsonOut::Layout::kCompact})
    {
        std::string text;
        CJsonOut toText(text, layout);
        WriteLongList(toText);
        std::ostringstream stream;
        CJsonOut toStream(stream, layout);
        WriteLongList(toStream);
        // Keeps two equally short outputs from passing as equal. Even the compact list is longer:
        // 18890 digits, 15000 characters for the quoted "x" and 9999 commas.
        EXPECT_GT(text.size(), 40000u);
        // The writer still exists here, so closing the outermost object must already have passed
        // everything on to the stream.
        EXPECT_EQ(stream.str(), text);
    }
}

TEST(CJsonOut, AStreamGetsWhatAnUnfinishedWriterHolds)
{
    std::ostringstream stream;
    {
        // The inner scope ends the writer with its array still open. What it holds must reach the
        // stream, but no bracket or line break is added.
        CJsonOut json(stream);
        json.BeginArray().Bool(false);
    }
    EXPECT_EQ(stream.str(), "[\n  false");
}

TEST(CJsonOut, CompactLayoutHasNoBlanksAndEndsWithALineBreak)
{
    std::string out;
    CJsonOut json(out, CJsonOut::Layout::kCompact);
    json.BeginObject().Key("a").Number(std::int64_t{-1}).Key("b").BeginArray();
    json.Bool(true).BeginObject().EndObject().BeginArray().EndArray().EndArray().EndObject();
    EXPECT_EQ(out, "{\"a\":-1,\"b\":[true,{},[]]}\n");
}

TEST(CJsonOut, BytesOutsidePrintableAsciiAreEscapedOneByOne)
{
    std::string out;
    CJsonOut(out).Bytes("q\" b\\ n\n \x7F \xC3\xA9");
    EXPECT_EQ(out, "\"q\\\" b\\\\ n\\u000a \\u007f \\u00c3\\u00a9\"");
}

TEST(CJsonOut, EscapesWhatJsonMust)
{
    std::ostringstream out;
    // Unlike Bytes, this leaves the UTF-8 letter as it is and uses the short forms \n and \t.
    CJsonOut::Escape(out, "q\" b\\ n\n t\t \x01 \xC3\xA9");
    EXPECT_EQ(out.str(), "\"q\\\" b\\\\ n\\n t\\t \\u0001 \xC3\xA9\"");
}

// Number may drop the fraction, so -2 is written "-2", while Real makes it "-2.0". 1e-07 needs no
// ".0", as its exponent already marks it as real. NaN and infinity have no JSON form and become
// null.
struct NumberCase
{
    float value;
    const char* text;
    const char* real; // as Real writes it
};

class JsonFloatTest : public testing::TestWithParam<NumberCase>
{
};

TEST_P(JsonFloatTest, FloatsAreTheirShortestText)
{
    std::ostringstream out;
    CJsonOut(out).BeginArray().Number(GetParam().value).EndArray();
    EXPECT_EQ(out.str(), std::string("[\n  ") + GetParam().text + "\n]\n");
}

TEST_P(JsonFloatTest, RealsReadAsRealNumbers)
{
    std::string out;
    CJsonOut(out, CJsonOut::Layout::kCompact).BeginArray().Real(GetParam().value).EndArray();
    EXPECT_EQ(out, std::string("[") + GetParam().real + "]\n");
}

INSTANTIATE_TEST_SUITE_P(Values, JsonFloatTest,
                         testing::Values(NumberCase{0.6f, "0.6", "0.6"},
                                         NumberCase{-2.0f, "-2", "-2.0"},
                                         NumberCase{-0.0f, "-0", "-0.0"},
                                         NumberCase{1e-7f, "1e-07", "1e-07"},
                                         NumberCase{std::nanf(""), "null", "null"},
                                         NumberCase{INFINITY, "null", "null"}));

} // namespace
