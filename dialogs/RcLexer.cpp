/*
 * Turns the text of a resource script into tokens on demand, with one token of lookahead. Next and
 * Peek go through Scan, which first skips blanks and comments and runs the directives it meets
 * there, so a definition counts only for the names after it. An included header is read by a
 * second lexer that shares the map of definitions, which is how its names reach the script. Errors
 * leave as CResourceScriptError with the file and line.
 */
#include "dialogs/RcLexer.h"

#include "dialogs/ResourceScript.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace dialogs
{

namespace
{

bool IsNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

CRcLexer::CRcLexer(const std::filesystem::path& path, std::shared_ptr<Defines> defines)
    : m_path(path), m_defines(std::move(defines))
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw CResourceScriptError(path.string() + ": cannot be opened");
    std::ostringstream text;
    text << file.rdbuf();
    m_text = text.str();
}

// Uses the line where the token began, not m_line, which may have moved on. After a Peek that is
// the line of the token peeked at.
void CRcLexer::Fail(const std::string& what) const
{
    throw CResourceScriptError(m_path.string() + ":" + std::to_string(m_tokenLine) + ": " + what);
}

// The token stays in m_peek until Next takes it, so repeated calls scan once. The reference shows
// another token after a later Peek has scanned again; copy what must last.
const RcToken& CRcLexer::Peek()
{
    if (!m_peeked)
    {
        m_peek = Scan();
        m_peeked = true;
    }
    return m_peek;
}

RcToken CRcLexer::Next()
{
    if (m_peeked)
    {
        m_peeked = false;
        return m_peek;
    }
    return Scan();
}

void CRcLexer::SkipBlanksAndComments()
{
    while (m_pos < m_text.size())
    {
        // A line comment is skipped only up to its newline, so that this branch still counts the
        // line and allows a directive on the next one.
        const char c = m_text[m_pos];
        if (c == '\n')
        {
            ++m_line;
            ++m_pos;
            m_atLineStart = true;
        }
        else if (std::isspace(static_cast<unsigned char>(c)))
            ++m_pos;
        else if (m_text.compare(m_pos, 2, "//") == 0)
            m_pos = std::min(m_text.find('\n', m_pos), m_text.size());
        else if (m_text.compare(m_pos, 2, "/*") == 0)
        {
            const std::size_t close = m_text.find("*/", m_pos + 2);
            // A comment that is never closed runs to the end of the text without an error.
            const std::size_t stop = close == std::string::npos ? m_text.size() : close + 2;
            for (; m_pos < stop; ++m_pos)
                m_line += m_text[m_pos] == '\n';
        }
        else if (c == '#' && m_atLineStart)
            Directive();
        else
            return;
    }
}

RcToken CRcLexer::Scan()
{
    SkipBlanksAndComments();
    // Set after the skipping, so that blank lines and comments before the token do not give it too
    // low a line. Clearing m_atLineStart makes a '#' later on the line an unexpected character.
    m_tokenLine = m_line;
    m_atLineStart = false;
    if (m_pos >= m_text.size())
        return RcToken{RcToken::end, {}, 0, m_line};
    const char c = m_text[m_pos];
    if (c == '"')
        return ScanString();
    if (std::isdigit(static_cast<unsigned char>(c)))
        return ScanNumber();
    if (IsNameStart(c))
    {
        RcToken token = ScanName();
        // A defined name stands for its value, as the resource compiler's preprocessor has it.
        if (auto found = m_defines->find(token.text); found != m_defines->end())
        {
            // The value is checked only when the name is used: an include guard, defined as
            // nothing, does no harm until a script names it. A minus sign in a definition is
            // refused as well, since the first character must be a digit.
            if (found->second.empty() ||
                !std::isdigit(static_cast<unsigned char>(found->second[0])))
                Fail("'" + token.text + "' is defined as '" + found->second + "', not a number");
            return RcToken{RcToken::number, token.text, std::stoll(found->second, nullptr, 0),
                           m_tokenLine};
        }
        return token;
    }
    ++m_pos;
    switch (c)
    {
    case ',':
        return RcToken{RcToken::comma, ",", 0, m_tokenLine};
    case '|':
        return RcToken{RcToken::pipe, "|", 0, m_tokenLine};
    case '-':
        return RcToken{RcToken::minus, "-", 0, m_tokenLine};
    // Braces become the words BEGIN and END, so the parser has to know one form only.
    case '{':
        return RcToken{RcToken::name, "BEGIN", 0, m_tokenLine};
    case '}':
        return RcToken{RcToken::name, "END", 0, m_tokenLine};
    default:
        Fail(std::string("unexpected character '") + c + "'");
    }
}

RcToken CRcLexer::ScanString()
{
    RcToken token{RcToken::string, {}, 0, m_tokenLine};
    ++m_pos;
    while (true)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] == '\n')
            Fail("a string is not closed on its line");
        const char c = m_text[m_pos++];
        if (c == '"')
        {
            // A doubled quote stands for one quote inside the string.
            if (m_pos < m_text.size() && m_text[m_pos] == '"')
            {
                token.text += '"';
                ++m_pos;
                continue;
            }
            return token;
        }
        if (c == '\\' && m_pos < m_text.size())
        {
            // \n and \t become a newline and a tab; any other character stands for itself, so \"
            // gives a quote without closing the string.
            const char escaped = m_text[m_pos++];
            token.text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            continue;
        }
        token.text += c;
    }
}

RcToken CRcLexer::ScanNumber()
{
    const std::size_t start = m_pos;
    // Takes letters along with the digits, so that "12abc" is refused as a whole and not read as
    // 12 followed by a name.
    while (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
        ++m_pos;
    std::string digits = m_text.substr(start, m_pos - start);
    // A trailing L marks a long number; its value is the same.
    if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l'))
        digits.pop_back();
    std::size_t used = 0;
    std::int64_t value = 0;
    try
    {
        // Base 0 reads 0x10 as 16 and 010 as 8. For 09 it stops after the 0, and the count in
        // `used` then shows that a character was left over.
        value = std::stoll(digits, &used, 0);
    }
    catch (const std::exception&)
    {
        // No digits, or a value too large for the type: a count of 0 leads to the same error
        // below.
        used = 0;
    }
    if (used != digits.size() || digits.empty())
        Fail("'" + m_text.substr(start, m_pos - start) + "' is not a number");
    return RcToken{RcToken::number, digits, value, m_tokenLine};
}

RcToken CRcLexer::ScanName()
{
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
        ++m_pos;
    return RcToken{RcToken::name, m_text.substr(start, m_pos - start), 0, m_tokenLine};
}

void CRcLexer::Directive()
{
    // No token has been read yet, so an error here would otherwise name the line of the one
    // before.
    m_tokenLine = m_line;
    const std::size_t eol = std::min(m_text.find('\n', m_pos), m_text.size());
    std::istringstream line(m_text.substr(m_pos + 1, eol - m_pos - 1));
    // Stops at the newline and leaves it to SkipBlanksAndComments, which counts it.
    m_pos = eol;
    std::string keyword;
    line >> keyword;
    if (keyword == "define")
    {
        std::string name, value;
        // Only the first word after the name is kept, so a comment behind the value is dropped. A
        // second definition of a name replaces the first.
        line >> name >> value;
        (*m_defines)[name] = value;
    }
    else if (keyword == "include")
    {
        std::string quoted;
        line >> quoted;
        if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"')
            Fail("only #include \"header\" is read, not " + quoted);
        // The header is looked for beside the file that includes it.
        CRcLexer header(m_path.parent_path() / quoted.substr(1, quoted.size() - 2), m_defines);
        // One call reads the whole header: the directives run while Scan looks for a token, and in
        // a proper header it finds only the end.
        const RcToken stray = header.Next();
        if (stray.kind != RcToken::end)
            header.Fail("an included header may hold only #define lines, not '" + stray.text + "'");
    }
    else if (keyword != "ifndef" && keyword != "ifdef" && keyword != "endif" &&
             keyword != "pragma" && keyword != "undef")
        Fail("the directive #" + keyword + " is not supported");
}

} // namespace dialogs
