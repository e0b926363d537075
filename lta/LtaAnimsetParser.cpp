/*
 * Matches one animset against a single fixed layout, item by item and without backtracking: a
 * helper skips the white space before its item, consumes it and returns false at the first
 * mismatch, which Read passes straight up. ReadKeyframe has to run before ReadTrack, because the
 * number of keys it collects is the number of transforms each track must hold. The transforms
 * reach the result only after the last bracket, but the name, keys and parents are filled in as
 * they are read, so a declined result may be partial.
 */
#include "lta/LtaAnimsetParser.h"

#include "lta/LtaNumbers.h"
#include "lta/LtaTokenizer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

// The largest length that fits the 16 bits of a key's command length in ReadKeyframe.
constexpr std::size_t kMaxStringBytes = 65535;

bool EndsBareRun(char c)
{
    return CLtaCursor::IsSpace(c) || c == '(' || c == ')' || c == '"';
}

} // namespace

bool CLtaAnimsetParser::Open()
{
    m_cursor.SkipSpace();
    if (m_cursor.AtEnd() || m_cursor.Peek() != '(')
        return false;
    m_cursor.Advance();
    return true;
}

bool CLtaAnimsetParser::Close()
{
    m_cursor.SkipSpace();
    if (m_cursor.AtEnd() || m_cursor.Peek() != ')')
        return false;
    m_cursor.Advance();
    return true;
}

std::string_view CLtaAnimsetParser::Run()
{
    m_cursor.SkipSpace();
    const std::string_view text = m_cursor.Text();
    const std::size_t begin = m_cursor.Position();
    std::size_t pos = begin;
    while (pos < text.size() && !EndsBareRun(text[pos]))
        ++pos;
    // SkipTo misses no line here, as a line break ends the run.
    m_cursor.SkipTo(pos);
    return text.substr(begin, pos - begin);
}

bool CLtaAnimsetParser::Word(std::string_view word)
{
    // A symbol is any run that is not a number; no kind the reader knows looks like one.
    return Run() == word;
}

bool CLtaAnimsetParser::String(std::string_view& value)
{
    m_cursor.SkipSpace();
    if (m_cursor.AtEnd() || m_cursor.Peek() != '"')
        return false;
    const std::string_view text = m_cursor.Text();
    const std::size_t begin = m_cursor.Position() + 1;
    // The first quote found may be an escaped one; the value then ends in a backslash and is
    // declined below.
    const void* quote = std::memchr(text.data() + begin, '"', text.size() - begin);
    if (quote == nullptr)
        return false;
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
    value = text.substr(begin, end - begin);
    // Escapes, and line breaks that the cursor would have to count, are left to the tree reader.
    if (value.size() > kMaxStringBytes || value.find_first_of("\\\n") != std::string_view::npos)
        return false;
    m_cursor.SkipTo(end + 1);
    return true;
}

bool CLtaAnimsetParser::Float(float& value)
{
    m_cursor.SkipSpace();
    const std::string_view text = m_cursor.Text();
    const char* const begin = text.data() + m_cursor.Position();
    const char* const end = text.data() + text.size();
    const char* const after = ParseLtaFixedFloat(begin, end, value);
    // The number must reach the end of its run. If other bytes follow it, the cursor has not moved
    // yet, and Run below takes the whole run from its first byte.
    if (after != nullptr && (after == end || EndsBareRun(*after)))
    {
        m_cursor.SkipTo(static_cast<std::size_t>(after - text.data()));
        return true;
    }
    // The same bytes a number token holds, read as the tree reader reads them.
    return ParseLtaFloat(Run(), value);
}

bool CLtaAnimsetParser::Floats(float* out, int count)
{
    if (!Open())
        return false;
    for (int i = 0; i < count; ++i)
        if (!Float(out[i]))
            return false;
    return Close();
}

bool CLtaAnimsetParser::ReadKeyframe(LtaParsedAnimset& out)
{
    if (!Open() || !Word("keyframe") || !Open() || !Word("keyframe") || !Open() || !Word("times") ||
        !Open())
        return false;
    while (true)
    {
        m_cursor.SkipSpace();
        if (m_cursor.AtEnd())
            return false;
        if (m_cursor.Peek() == ')')
            break;
        std::int64_t time = 0;
        // Read in 64 bits, so that -1 and 4294967296 are declined and not wrapped by the cast.
        if (!ParseLtaInteger(Run(), time) || time < 0 ||
            time > std::numeric_limits<std::uint32_t>::max())
            return false;
        out.keys.emplace_back().timeMs = static_cast<std::uint32_t>(time);
    }
    m_cursor.Advance();
    if (!Close())
        return false;
    m_cursor.SkipSpace();
    if (m_cursor.AtEnd())
        return false;
    // The values are optional, but when present there is one string per key: with two keys, a
    // single string fails in String and a third one in Close.
    if (m_cursor.Peek() == '(')
    {
        if (!Open() || !Word("values") || !Open())
            return false;
        for (AbcPiecesKey& key : out.keys)
        {
            std::string_view command;
            if (!String(command))
                return false;
            key.command.length = static_cast<std::uint16_t>(command.size());
            key.command.text = CString(command);
        }
        if (!Close() || !Close())
            return false;
    }
    return Close() && Close();
}

bool CLtaAnimsetParser::ReadTrack(LtaParsedAnimset& out)
{
    std::string_view parent;
    // Read has taken the track's own '(', so the four closes at the end are for the key list,
    // posquat, frames and anim.
    if (!Word("anim") || !Open() || !Word("parent") || !String(parent) || !Close() || !Open() ||
        !Word("frames") || !Open() || !Word("posquat") || !Open())
        return false;
    out.parents.push_back(parent);
    for (std::size_t k = 0; k < out.keys.size(); ++k)
    {
        AbcTransform& key = m_scratch.emplace_back();
        if (!Open() || !Floats(&key.position.x, 3) || !Floats(&key.rotation.x, 4) || !Close())
            return false;
    }
    return Close() && Close() && Close() && Close();
}

bool CLtaAnimsetParser::Read(LtaParsedAnimset& out)
{
    out = {};
    m_scratch.clear();
    if (!Open() || !Word("animset") || !String(out.name) || !ReadKeyframe(out) || !Open() ||
        !Word("anims") || !Open())
        return false;
    while (true)
    {
        // A failed Open ends the tracks. It has already skipped the white space, so the bracket
        // can be tested below without another skip.
        if (!Open())
            break;
        if (!ReadTrack(out))
            return false;
    }
    if (m_cursor.AtEnd() || m_cursor.Peek() != ')')
        return false;
    m_cursor.Advance();
    if (!Close() || !Close())
        return false;
    // Key k of track t lands at t * keys.size() + k: with 30 keys, key 5 of track 2 is at 65.
    out.transforms.resize(m_scratch.size());
    std::copy(m_scratch.begin(), m_scratch.end(), out.transforms.begin());
    return true;
}
