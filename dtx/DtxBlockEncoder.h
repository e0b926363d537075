// Compresses one level of a picture into DXT1, DXT3 or DXT5 blocks through libsquish, in its
// best (iterative cluster fit) mode; rows of blocks are shared among threads on a large level.
#ifndef VORNICK_DTX_DTXBLOCKENCODER_H
#define VORNICK_DTX_DTXBLOCKENCODER_H

#include "dtx/DtxTexture.h"
#include "dtx/RgbaPicture.h"

#include <cstdint>
#include <span>

// Writes DtxMipBytes(format, level.width, level.height) bytes of blocks, left to right and top
// to bottom, into `blocks`; `format` is one of the compressed ones. DXT1 makes a texel with alpha
// below 128 transparent; texels outside a level smaller than a block are left out of the fit.
void EncodeDtxBlocks(DtxFormat format, const RgbaPicture& level, std::span<std::uint8_t> blocks);

#endif
