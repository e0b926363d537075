/*
 * Turns raw file bytes into text that can be shown: escaped ASCII for messages, or UTF-8 that
 * keeps every byte.
 */
#include "abc/AbcMessageText.h"

namespace
{

bool Printable(char c)
{
    // Bytes above 0x7F fail whether char is signed (negative, below 0x20) or unsigned (above
    // 0x7E).
    return c >= 0x20 && c <= 0x7E;
}

} // namespace

std::string EscapedBytes(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(bytes.size());
    for (const char c : bytes)
    {
        // Unsigned, so that the shift below gives an index from 0 to 15 and not a negative one.
        const auto byte = static_cast<unsigned char>(c);
        if (Printable(c))
            shown += c;
        else
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
    return shown;
}

bool IsPrintableAscii(std::string_view bytes)
{
    for (const char c : bytes)
    {
        if (!Printable(c))
            return false;
    }
    return true;
}

std::string BytesToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
        {
            text += c;
            continue;
        }
        // Two bytes are enough for 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9.
        text += static_cast<char>(0xC0 | (byte >> 6));
        text += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return text;
}
