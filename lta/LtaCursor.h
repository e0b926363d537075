// The bounds-checked cursor under the LTA tokenizer: it hands out the text's bytes one by one,
// never past the end, and counts the lines it has passed for messages.
#ifndef VORNICK_LTA_LTACURSOR_H
#define VORNICK_LTA_LTACURSOR_H

#include "lta/LtaFileError.h"

#include <cstdint>
#include <string_view>

class CLtaCursor
{
public:
    // A fragment of a larger text starts on `firstLine` of it, at byte `baseOffset`.
    explicit CLtaCursor(std::string_view text, std::uint32_t firstLine = 1,
                        std::uint64_t baseOffset = 0)
        : m_text(text), m_line(firstLine), m_base(baseOffset)
    {
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The byte at the position; only when not at the end.
    char Peek() const { return m_text[m_pos]; }
    // Moves past one byte that is not a line break (the tokenizer takes line breaks with Skip).
    void Advance() { ++m_pos; }
    std::size_t Position() const { return m_pos; }
    std::uint32_t Line() const { return m_line; }
    std::uint64_t Offset(std::size_t position) const { return m_base + position; }
    std::string_view Text() const { return m_text; }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // Moves past white space, counting line breaks.
    void SkipSpace()
    {
        const std::size_t size = m_text.size();
        const char* text = m_text.data();
        std::size_t pos = m_pos;
        while (pos < size)
        {
            const char c = text[pos];
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                break;
            ++pos;
        }
        m_pos = pos;
    }

    // Moves to `position` past bytes known to hold no line break.
    void SkipTo(std::size_t position) { m_pos = position; }

    // Moves to `position` (not before the current one), counting the line breaks passed.
    void MoveTo(std::size_t position)
    {
        for (; m_pos < position && m_pos < m_text.size(); ++m_pos)
            if (m_text[m_pos] == '\n')
                ++m_line;
    }

    [[noreturn]] void Fail(LtaErrorKind kind, const std::string& problem) const
    {
        throw CLtaFileError(kind, m_line, {}, problem, Offset(m_pos));
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::uint32_t m_line;
    std::uint64_t m_base;
};

#endif
