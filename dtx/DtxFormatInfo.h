// What each pixel format costs in bytes and what it is called, and the names of the flag bits.
#ifndef VORNICK_DTX_DTXFORMATINFO_H
#define VORNICK_DTX_DTXFORMATINFO_H

#include "dtx/DtxTexture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of one width x height mip; compressed mips take whole 4x4 blocks.
std::uint64_t DtxMipBytes(DtxFormat format, std::uint32_t width, std::uint32_t height);

// "32-bit", "DXT1", "DXT3" or "DXT5".
const char* DtxFormatName(DtxFormat format);

// The format of one of those names in any letter case; none for any other text.
std::optional<DtxFormat> DtxFormatNamed(std::string_view name);

// The names of the set bits, lowest first; a bit with no name is given as its hex value.
std::vector<std::string> DtxFlagNames(std::uint32_t flags);

#endif
