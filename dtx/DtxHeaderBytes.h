// The 164 bytes a texture is written with: those of a new texture, or those of another texture
// kept whole, and the few fields that a new picture's size and format change in them.
#ifndef VORNICK_DTX_DTXHEADERBYTES_H
#define VORNICK_DTX_DTXHEADERBYTES_H

#include "dtx/DtxReader.h"
#include "dtx/DtxTexture.h"

#include <array>
#include <cstdint>
#include <span>

using DtxHeaderBytes = std::array<std::uint8_t, kDtxHeaderBytes>;

// The mips a written texture stores by default, as every texture of the game does.
inline constexpr unsigned kDtxDefaultMipCount = 4;

// The header of a texture made from nothing: version -5, SECTIONSFIXED, four mips (cut to what
// the size allows when written), every other field and the whole command string area zero.
DtxHeaderBytes NewDtxHeader();

// The first 164 bytes of a texture file, kept as they are: the caller has read the file with
// ReadDtx, which refuses one shorter than that.
DtxHeaderBytes KeptDtxHeader(std::span<const std::uint8_t> file);

// The levels of a width x height mip chain down to 1x1: 1 + log2 of the larger side.
unsigned DtxMipLevels(std::uint32_t width, std::uint32_t height);

// `header` with the picture's width, height and `format` set, its mip count cut to the levels
// the size allows (and at least 1), and mips to use cut to that count. Nothing else changes.
DtxHeaderBytes SizedDtxHeader(const DtxHeaderBytes& header, std::uint32_t width,
                              std::uint32_t height, DtxFormat format);

// The mip count stored in `header`.
unsigned DtxHeaderMipCount(const DtxHeaderBytes& header);

#endif
