#include "abc/AbcMessageText.h"

namespace
{

bool Printable(char c)
{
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
