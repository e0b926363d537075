/*
 * Sizes and formats the byte string; Format runs vsnprintf twice, to measure and then to write,
 * each on its own va_list.
 */
#include "framework/CString.h"

#include <cstdarg>
#include <cstdio>

char* CString::GetBufferSetLength(int length)
{
    m_bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return m_bytes.data();
}

void CString::Format(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0)
    {
        va_end(again);
        m_bytes.clear();
        return;
    }
    std::string text;
    try
    {
        // The extra byte takes vsnprintf's closing zero: "abc" needs 4, then is cut to 3.
        text.resize(static_cast<std::size_t>(length) + 1);
    }
    catch (...)
    {
        va_end(again);
        throw;
    }
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<std::size_t>(length));
    // Replaced last, so arguments may point into this string's own bytes.
    m_bytes = std::move(text);
}
