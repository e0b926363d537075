/*
 * Builds JSON text in one string, which is either the caller's own or a buffer passed on to a
 * stream. Keys, scalars and opening brackets go through BeforeValue first, which adds the comma
 * and line break that are due. A stack with one entry per open bracket records whether that
 * bracket already holds something. A key sets a flag so that its value follows on the same line.
 * Closing the outermost bracket ends the text with a line break and empties the buffer into the
 * stream. Callers make the calls in document order and close each bracket with its own kind.
 */
#include "json/JsonOut.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

// Indentation stops growing at this depth, so that a deeply nested report (a long chain of nodes)
// stays in proportion to what it holds.
constexpr std::size_t kDeepestIndent = 64;

// Tested before each value, not during one, so a long string can take the buffer past this size.
constexpr std::size_t kSpillBytes = 4096;

// Passes on what is left when a bare value was written or a bracket is still open. The stream must
// therefore outlive the writer.
CJsonOut::~CJsonOut()
{
    Spill(0);
}

void CJsonOut::Spill(std::size_t atLeast)
{
    // A writer on a string has no sink and keeps its whole text.
    if (m_sink == nullptr || m_out.empty() || m_out.size() < atLeast)
        return;
    m_sink->write(m_out.data(), static_cast<std::streamsize>(m_out.size()));
    m_out.clear();
}

void CJsonOut::NewLine()
{
    if (m_layout == Layout::kCompact)
        return;
    m_out.push_back('\n');
    // Two blanks a level: 6 at depth 3, and 128 from depth 64 on.
    m_out.append(2 * std::min(m_levels.size(), kDeepestIndent), ' ');
}

void CJsonOut::BeforeValue()
{
    // Done before any of the new value is written, so that the position PutFloat takes afterwards
    // still holds when Real searches from it.
    Spill(kSpillBytes);
    if (m_afterKey)
    {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    // For [1,2] the first value finds the level empty and only clears the mark; the second adds
    // the comma.
    if (!m_levels.back().empty)
        m_out.push_back(',');
    m_levels.back().empty = false;
    NewLine();
}

CJsonOut& CJsonOut::Key(std::string_view key)
{
    // The key takes the comma and line break for the pair; the flag set below keeps its value from
    // taking them again.
    BeforeValue();
    Escape(m_out, key);
    m_out.append(m_layout == Layout::kCompact ? ":" : ": ");
    m_afterKey = true;
    return *this;
}

CJsonOut& CJsonOut::BeginObject()
{
    BeforeValue();
    m_out.push_back('{');
    m_levels.push_back({});
    return *this;
}

CJsonOut& CJsonOut::BeginArray()
{
    BeforeValue();
    m_out.push_back('[');
    m_levels.push_back({});
    return *this;
}

void CJsonOut::Close(char bracket)
{
    // Needs an open level. It is popped before NewLine so that the bracket lines up with the line
    // that opened it; an empty level closes at once, as {} or [].
    const bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty)
        NewLine();
    m_out.push_back(bracket);
    if (m_levels.empty())
    {
        m_out.push_back('\n');
        Spill(0);
    }
}

CJsonOut& CJsonOut::EndObject()
{
    Close('}');
    return *this;
}

CJsonOut& CJsonOut::EndArray()
{
    Close(']');
    return *this;
}

CJsonOut& CJsonOut::String(std::string_view text)
{
    BeforeValue();
    Escape(m_out, text);
    return *this;
}

CJsonOut& CJsonOut::Bytes(std::string_view bytes)
{
    BeforeValue();
    static constexpr char hex[] = "0123456789abcdef";
    m_out.push_back('"');
    for (const char c : bytes)
    {
        // Where char is signed, a byte above 0x7F would be negative and index outside `hex`.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
        {
            m_out.push_back('\\');
            m_out.push_back(c);
        }
        else if (byte < 0x20 || byte > 0x7E)
        {
            const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
            m_out.append(escape, sizeof escape);
        }
        else
            m_out.push_back(c);
    }
    m_out.push_back('"');
    return *this;
}

CJsonOut& CJsonOut::Number(std::int64_t value)
{
    BeforeValue();
    // The longest value, the lowest int64, takes 20 characters, so the conversion always fits.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_out.append(text, result.ptr);
    return *this;
}

CJsonOut& CJsonOut::Number(double value)
{
    BeforeValue();
    // JSON has no infinity or NaN; such values are written as null.
    if (!std::isfinite(value))
    {
        m_out.append("null");
        return *this;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    m_out.append(text);
    return *this;
}

std::size_t CJsonOut::PutFloat(float value)
{
    BeforeValue();
    if (!std::isfinite(value))
    {
        m_out.append("null");
        return std::string::npos;
    }
    const std::size_t start = m_out.size();
    char text[48];
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_out.append(text, result.ptr);
    return start;
}

CJsonOut& CJsonOut::Number(float value)
{
    PutFloat(value);
    return *this;
}

CJsonOut& CJsonOut::Real(float value)
{
    const std::size_t start = PutFloat(value);
    // 2 becomes 2.0, while 0.5 and 1e+20 stay as they are. The search begins at this number, so
    // that earlier text does not count.
    if (start != std::string::npos && m_out.find_first_of(".e", start) == std::string::npos)
        m_out.append(".0");
    return *this;
}

CJsonOut& CJsonOut::Bool(bool value)
{
    BeforeValue();
    m_out.append(value ? "true" : "false");
    return *this;
}

CJsonOut& CJsonOut::Null()
{
    BeforeValue();
    m_out.append("null");
    return *this;
}

void CJsonOut::Escape(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            // The cast keeps the bytes of multi-byte UTF-8 characters out of this branch where
            // char is signed; they pass through unchanged.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out.append(escaped);
            }
            else
                out.push_back(c);
        }
    }
    out.push_back('"');
}

void CJsonOut::Escape(std::ostream& out, std::string_view text)
{
    std::string escaped;
    Escape(escaped, text);
    out << escaped;
}
