/*
 * Builds and edits the header as raw bytes at fixed offsets, so that fields it has no interest in
 * pass through unchanged. NewDtxHeader and KeptDtxHeader each supply a header, and SizedDtxHeader
 * fits a copy of one to a picture.
 */
#include "dtx/DtxHeaderBytes.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace
{

constexpr std::size_t kWidthAt = 0x08, kHeightAt = 0x0A, kMipCountAt = 0x0C, kFlagsAt = 0x10;
constexpr std::size_t kMipsToUseAt = 0x19, kFormatAt = 0x1A;
constexpr std::uint32_t kSectionsFixed = 0x08;

// Stores the low 16 bits, low byte first: 300 (0x012C) becomes 2C 01.
void PutU16(DtxHeaderBytes& header, std::size_t at, unsigned value)
{
    header[at] = static_cast<std::uint8_t>(value);
    header[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

DtxHeaderBytes NewDtxHeader()
{
    DtxHeaderBytes header{};
    // Version -5, little-endian.
    header[4] = 0xFB;
    header[5] = header[6] = header[7] = 0xFF;
    PutU16(header, kMipCountAt, kDtxDefaultMipCount);
    header[kFlagsAt] = kSectionsFixed;
    header[kFormatAt] = static_cast<std::uint8_t>(DtxFormat::Bgra32);
    return header;
}

DtxHeaderBytes KeptDtxHeader(std::span<const std::uint8_t> file)
{
    if (file.size() < kDtxHeaderBytes)
        throw std::invalid_argument("a texture file is shorter than its header");
    DtxHeaderBytes header;
    std::copy_n(file.begin(), header.size(), header.begin());
    return header;
}

unsigned DtxMipLevels(std::uint32_t width, std::uint32_t height)
{
    // The 1 keeps the result at least 1 even for a 0x0 size, as the clamp in SizedDtxHeader needs
    // for its upper bound.
    return static_cast<unsigned>(std::bit_width(std::max({width, height, 1u})));
}

unsigned DtxHeaderMipCount(const DtxHeaderBytes& header)
{
    return unsigned{header[kMipCountAt]} | unsigned{header[kMipCountAt + 1]} << 8;
}

DtxHeaderBytes SizedDtxHeader(const DtxHeaderBytes& header, std::uint32_t width,
                              std::uint32_t height, DtxFormat format)
{
    DtxHeaderBytes sized = header;
    PutU16(sized, kWidthAt, width);
    PutU16(sized, kHeightAt, height);
    // A 4x2 picture allows 3 levels, so a stored count of 4 becomes 3; a stored 0 becomes 1.
    const unsigned mips = std::clamp(DtxHeaderMipCount(header), 1u, DtxMipLevels(width, height));
    PutU16(sized, kMipCountAt, mips);
    // ReadDtx refuses a file whose mips to use exceed its mip count.
    sized[kMipsToUseAt] = static_cast<std::uint8_t>(std::min<unsigned>(sized[kMipsToUseAt], mips));
    sized[kFormatAt] = static_cast<std::uint8_t>(format);
    return sized;
}
