#include "lta/LtaEmitter.h"

#include "lta/LtaNumbers.h"

#include <cmath>

void CLtaEmitter::BeginGroup()
{
    if (m_out.size() > m_limit)
        throw CLtaTooLong();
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

void CLtaEmitter::Float(float value)
{
    if (!std::isfinite(value))
        throw std::logic_error("a non-finite number reached the LTA emitter");
    AppendLtaFloat(m_out, value);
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
    BeginList();
    for (std::size_t i = 0; i < count; ++i)
        Float(values[i]);
    End();
}

void CLtaEmitter::FloatsNode(std::string_view kind, const float* values, std::size_t count)
{
    BeginNode(kind);
    FloatList(values, count);
    End();
}
