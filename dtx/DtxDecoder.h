// Turns the stored bytes of a mip into an RGBA picture, top row first.
#ifndef VORNICK_DTX_DTXDECODER_H
#define VORNICK_DTX_DTXDECODER_H

#include "dtx/DtxTexture.h"
#include "dtx/RgbaPicture.h"

#include <cstdint>
#include <span>

// `stored` must hold DtxMipBytes(format, width, height) bytes, as the reader has checked.
RgbaPicture DecodeMip(DtxFormat format, std::uint32_t width, std::uint32_t height,
                      std::span<const std::uint8_t> stored);

// The same into `picture`, whose memory is used again when it is large enough.
void DecodeMipInto(DtxFormat format, std::uint32_t width, std::uint32_t height,
                   std::span<const std::uint8_t> stored, RgbaPicture& picture);

// Mip 0 of a texture as read.
RgbaPicture DecodeMip0(const DtxTexture& texture);

#endif
