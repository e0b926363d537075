/*
 * Builds indented text on the end of the caller's string. m_open holds one flag per open group;
 * BeginGroup pushes it and End pops it, so each Begin needs its End, and the stack's size sets the
 * number of tabs. FloatList has a fast path that must give the same bytes as BeginList, Float and
 * End, so a change of layout belongs in both.
 */
#include "lta/LtaEmitter.h"

#include "lta/LtaNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

void CLtaEmitter::BeginGroup()
{
    if (m_out.size() > m_limit)
        throw CLtaTooLong();
    // The first inner group ends its parent's line; the flag keeps later ones from adding an empty
    // line.
    if (!m_open.empty() && !m_open.back())
    {
        m_out += '\n';
        m_open.back() = true;
    }
    m_out.append(m_depth + m_open.size(), '\t');
    m_out += '(';
    m_open.push_back(false);
}

void CLtaEmitter::BeginNode(std::string_view kind)
{
    BeginGroup();
    m_out += kind;
    m_out += ' ';
    // The two keyframe nodes of real files put a second space after their kind.
    if (kind == "keyframe")
        m_out += ' ';
}

void CLtaEmitter::BeginList()
{
    BeginGroup();
}

void CLtaEmitter::End()
{
    if (m_open.back())
    {
        // The closing group is still on the stack, hence the minus 1: with m_depth 0 and two
        // groups open, the inner one closes at one tab, where it opened.
        m_out.append(m_depth + m_open.size() - 1, '\t');
        m_out += ")\n";
    }
    else
        m_out += ")\n";
    m_open.pop_back();
}

void CLtaEmitter::String(std::string_view bytes)
{
    m_out += '"';
    for (const char c : bytes)
    {
        // The bytes a"b go out as "a\"b"; line breaks and other bytes are unchanged.
        if (c == '"' || c == '\\')
            m_out += '\\';
        m_out += c;
    }
    m_out += "\" ";
}

void CLtaEmitter::Symbol(std::string_view bytes)
{
    m_out += bytes;
    m_out += ' ';
}

void CLtaEmitter::Integer(std::int64_t value)
{
    AppendLtaInteger(m_out, value);
    m_out += ' ';
}

char* CLtaEmitter::FormatFloat(char* out, float value) const
{
    if (!m_exact)
        return FormatLtaFloat(out, value);
    // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001.
    char* end = out + std::snprintf(out, kMaxLtaFloatBytes, "%.9g", static_cast<double>(value));
    // A host that set a locale of its own may print a decimal comma.
    std::replace(out, end, ',', '.');
    return end;
}

void CLtaEmitter::Float(float value)
{
    if (!std::isfinite(value))
        throw std::logic_error("a non-finite number reached the LTA emitter");
    char text[kMaxLtaFloatBytes];
    m_out.append(text, static_cast<std::size_t>(FormatFloat(text, value) - text));
    m_out += ' ';
}

void CLtaEmitter::StringNode(std::string_view kind, std::string_view value)
{
    BeginNode(kind);
    String(value);
    End();
}

void CLtaEmitter::IntegerNode(std::string_view kind, std::int64_t value)
{
    BeginNode(kind);
    Integer(value);
    End();
}

void CLtaEmitter::FloatNode(std::string_view kind, float value)
{
    BeginNode(kind);
    Float(value);
    End();
}

void CLtaEmitter::FloatList(const float* values, std::size_t count)
{
    // Most of a model's text is short lists of numbers: each line is made in one buffer and
    // appended once.
    const std::size_t depth = m_depth + m_open.size();
    char line[512];
    // The 3 is for the brackets and the line break, the 1 for the blank after each number. Text
    // over the limit also goes this way, because BeginGroup is what throws.
    if (depth + 3 + count * (kMaxLtaFloatBytes + 1) > sizeof line || m_out.size() > m_limit)
    {
        BeginList();
        for (std::size_t i = 0; i < count; ++i)
            Float(values[i]);
        End();
        return;
    }
    if (!m_open.empty() && !m_open.back())
    {
        m_out += '\n';
        m_open.back() = true;
    }
    char* p = line;
    std::memset(p, '\t', depth);
    p += depth;
    *p++ = '(';
    for (std::size_t i = 0; i < count; ++i)
    {
        // Thrown before the line is appended, so no part of the list is in the text.
        if (!std::isfinite(values[i]))
            throw std::logic_error("a non-finite number reached the LTA emitter");
        p = FormatFloat(p, values[i]);
        *p++ = ' ';
    }
    *p++ = ')';
    *p++ = '\n';
    m_out.append(line, static_cast<std::size_t>(p - line));
}

void CLtaEmitter::FloatsNode(std::string_view kind, const float* values, std::size_t count)
{
    BeginNode(kind);
    FloatList(values, count);
    End();
}
