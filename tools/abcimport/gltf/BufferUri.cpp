/*
 * Percent-encodes a file name byte by byte, leaving spaces and valid UTF-8 text readable: "a
 * b#1.bin" becomes "a b%231.bin".
 */
#include "tools/abcimport/gltf/BufferUri.h"

#include "tools/abcimport/output/NameText.h"

#include <string_view>

namespace gltf
{

std::string UriOfFileName(const std::string& name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const bool utf8 = FileNameToUtf8(name) == name;
    std::string uri;
    for (const char c : name)
    {
        // Unsigned, because a negative char would fail the range tests and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8) ||
            std::string_view("%#?\\\"").find(c) != std::string_view::npos)
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        else
            uri += c;
    }
    return uri;
}

} // namespace gltf
