/*
 * Prepares names for formats that want UTF-8 or plain text. A file name is decoded strictly from
 * start to end, and a single bad sequence sends the whole name through BytesToUtf8.
 */
#include "tools/abcimport/output/NameText.h"

#include <cstdint>

namespace
{

bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Refuses a sequence cut off by the end of the text, so the loop below stays within it.
        if (length == 0 || i + length > text.size())
            return false;
        // The mask keeps the lead byte's payload: C3 A9 gives 3, then (3 << 6) | 29 hex, which is
        // E9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and numbers past Unicode are not UTF-8.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string FileNameToUtf8(std::string_view name)
{
    return IsUtf8(name) ? std::string(name) : BytesToUtf8(name);
}

std::string PlainName(std::string_view utf8)
{
    std::string name(utf8);
    // Bytes of multi-byte characters are all above 127, so none is split or changed, and the
    // length stays the same: "a b<c" becomes "a_b_c".
    for (char& c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F ||
            std::string_view("<>&\"'\\").find(c) != std::string_view::npos)
            c = '_';
    }
    return name;
}
