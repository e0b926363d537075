/*
 * Cuts text into tokens one call at a time, moving a shared cursor past each token as it is
 * returned. A token owns no bytes: it holds a position and a length in the cursor's text, so that
 * text has to stay alive while tokens are used. A bare run is measured first and then sorted into
 * number or symbol by its spelling.
 */
#include "lta/LtaTokenizer.h"

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool EndsBareRun(char c)
{
    return CLtaCursor::IsSpace(c) || c == '(' || c == ')' || c == '"';
}

} // namespace

// Walks the parts in order and accepts only if they use up every byte. Each part that is begun
// needs a digit: "-12.5e+3" passes, while "-", "1.", ".5" and "2e" fail, and so does "+5", as only
// a minus may lead.
bool CLtaTokenizer::IsNumber(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    if (i < n && bytes[i] == '-')
        ++i;
    const std::size_t digits = i;
    while (i < n && IsDigit(bytes[i]))
        ++i;
    if (i == digits)
        return false;
    if (i < n && bytes[i] == '.')
    {
        const std::size_t fraction = ++i;
        while (i < n && IsDigit(bytes[i]))
            ++i;
        if (i == fraction)
            return false;
    }
    if (i < n && (bytes[i] == 'e' || bytes[i] == 'E'))
    {
        ++i;
        if (i < n && (bytes[i] == '+' || bytes[i] == '-'))
            ++i;
        const std::size_t exponent = i;
        while (i < n && IsDigit(bytes[i]))
            ++i;
        if (i == exponent)
            return false;
    }
    return i == n;
}

LtaToken CLtaTokenizer::Next()
{
    CLtaCursor& c = m_cursor;
    c.SkipSpace();
    LtaToken token;
    token.line = c.Line();
    token.begin = c.Position();
    if (c.AtEnd())
        return token;
    const char first = c.Peek();
    if (first == '(' || first == ')')
    {
        c.Advance();
        token.kind = first == '(' ? LtaTokenKind::Open : LtaTokenKind::Close;
        token.length = 1;
        return token;
    }
    const std::string_view text = c.Text();
    if (first == '"')
    {
        token.kind = LtaTokenKind::String;
        token.begin = c.Position() + 1;
        std::size_t pos = token.begin;
        while (true)
        {
            if (pos >= text.size())
                throw CLtaFileError(LtaErrorKind::Syntax, token.line, {},
                                    "the text ends inside the string that begins here",
                                    c.Offset(token.begin - 1));
            const char byte = text[pos];
            if (byte == '"')
                break;
            // Step over the escaped byte so that an escaped quote does not end the string; any
            // other backslash is an ordinary byte.
            if (byte == '\\' && pos + 1 < text.size() &&
                (text[pos + 1] == '"' || text[pos + 1] == '\\'))
            {
                token.escaped = true;
                ++pos;
            }
            ++pos;
        }
        token.length = pos - token.begin;
        // Line breaks inside the string still count.
        c.MoveTo(pos + 1);
        return token;
    }
    std::size_t pos = c.Position();
    const char* bytes = text.data();
    const std::size_t size = text.size();
    while (pos < size && !EndsBareRun(bytes[pos]))
        ++pos;
    token.length = pos - token.begin;
    c.SkipTo(pos);
    const std::string_view run = text.substr(token.begin, token.length);
    // The look at the first byte spares a run like "mesh" the full check. A run such as "1.2.3" or
    // a lone "-" is no error here but a symbol.
    token.kind = (IsDigit(first) || first == '-') && IsNumber(run) ? LtaTokenKind::Number
                                                                   : LtaTokenKind::Symbol;
    return token;
}
