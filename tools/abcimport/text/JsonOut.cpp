/*
 * Streams JSON straight to the output while keeping just enough state to place commas, line breaks
 * and indentation. m_levels has an entry for each open object or array, noting whether it is still
 * empty, and m_afterKey tells that a key awaits its value. Keys and values pass through
 * BeforeValue before they print; Close ends a level. Calls must come in document order, as nothing
 * written is revisited.
 */
#include "tools/abcimport/text/JsonOut.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

// Indentation stops growing at this depth, so that a deeply nested report (a long chain of nodes)
// stays in proportion to what it holds.
constexpr std::size_t kDeepestIndent = 64;

void JsonOut::NewLine()
{
    m_out << '\n';
    for (std::size_t i = 0; i < std::min(m_levels.size(), kDeepestIndent); ++i)
        m_out << "  ";
}

// A value after a key stays on the key's line, because the key has already placed the comma and
// line break. A value outside any level gets neither.
void JsonOut::BeforeValue()
{
    if (m_afterKey)
    {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    if (!m_levels.back().empty)
        m_out << ',';
    m_levels.back().empty = false;
    NewLine();
}

JsonOut& JsonOut::Key(std::string_view key)
{
    BeforeValue();
    Escape(m_out, key);
    m_out << ": ";
    m_afterKey = true;
    return *this;
}

JsonOut& JsonOut::BeginObject()
{
    BeforeValue();
    m_out << '{';
    m_levels.push_back({});
    return *this;
}

JsonOut& JsonOut::BeginArray()
{
    BeforeValue();
    m_out << '[';
    m_levels.push_back({});
    return *this;
}

// Needs an open level. The caller picks the bracket, so begin and end calls must pair up by kind.
void JsonOut::Close(char bracket)
{
    const bool empty = m_levels.back().empty;
    // Popped before the line break, so the bracket lines up with the line that opened the level.
    // An empty level closes on the same line, as {} or [].
    m_levels.pop_back();
    if (!empty)
        NewLine();
    m_out << bracket;
    // Closing the outermost level ends the document with a line break.
    if (m_levels.empty())
        m_out << '\n';
}

JsonOut& JsonOut::EndObject()
{
    Close('}');
    return *this;
}

JsonOut& JsonOut::EndArray()
{
    Close(']');
    return *this;
}

JsonOut& JsonOut::String(std::string_view text)
{
    BeforeValue();
    Escape(m_out, text);
    return *this;
}

JsonOut& JsonOut::Number(std::int64_t value)
{
    BeforeValue();
    m_out << value;
    return *this;
}

JsonOut& JsonOut::Number(double value)
{
    BeforeValue();
    // JSON has no infinity or NaN; such values are written as null.
    if (!std::isfinite(value))
    {
        m_out << "null";
        return *this;
    }
    char text[32];
    // Nine significant digits: 2.0 / 3 is written as 0.666666667.
    std::snprintf(text, sizeof text, "%.9g", value);
    m_out << text;
    return *this;
}

JsonOut& JsonOut::Number(float value)
{
    // Handed over before BeforeValue runs here, since the double overload calls it too; a second
    // call would print a stray comma.
    if (!std::isfinite(value))
        return Number(double{value});
    BeforeValue();
    char text[32];
    // to_chars adds no terminator, hence the write by length. 0.1f comes out as 0.1, where the
    // double overload would give 0.100000001.
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_out.write(text, result.ptr - text);
    return *this;
}

JsonOut& JsonOut::Bool(bool value)
{
    BeforeValue();
    m_out << (value ? "true" : "false");
    return *this;
}

JsonOut& JsonOut::Null()
{
    BeforeValue();
    m_out << "null";
    return *this;
}

void JsonOut::Escape(std::ostream& out, std::string_view text)
{
    out << '"';
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out << escaped;
            }
            else
                out << c;
        }
    }
    out << '"';
}
