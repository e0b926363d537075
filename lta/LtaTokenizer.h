// Splits LTA text into its tokens: the two parentheses, strings, numbers and bare symbols, each
// with the line it begins on. Layout between tokens never matters.
#ifndef VORNICK_LTA_LTATOKENIZER_H
#define VORNICK_LTA_LTATOKENIZER_H

#include "lta/LtaCursor.h"

#include <cstdint>
#include <string_view>

enum class LtaTokenKind : std::uint8_t
{
    Open,
    Close,
    String, // the bytes between the quotes, escapes not yet undone
    Number, // "-"? digits, with an optional fraction and exponent
    Symbol, // any other run of bytes up to white space, a parenthesis or a quote
    End,
};

struct LtaToken
{
    LtaTokenKind kind = LtaTokenKind::End;
    bool escaped = false;   // a string holding \" or \\ .
    std::uint32_t line = 0; // where it begins
    std::size_t begin = 0;  // position in the text of its bytes (for a string, after the quote)
    std::size_t length = 0;
};

class CLtaTokenizer
{
public:
    explicit CLtaTokenizer(CLtaCursor& cursor) : m_cursor(cursor) {}

    // The next token; End once only white space is left. A string that the text ends inside
    // raises a Syntax error naming the line it began on.
    LtaToken Next();

    CLtaCursor& Cursor() { return m_cursor; }

    // Whether the bytes are a number of the grammar: "-"? digit+ ("." digit+)? (e|E [+-]? digit+)?
    static bool IsNumber(std::string_view bytes);

private:
    CLtaCursor& m_cursor;
};

#endif
