#include "dtx/DtxDecoder.h"

#include "dtx/BlockDecoders.h"
#include "dtx/DtxFormatInfo.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace
{

void DecodeBgra(std::span<const std::uint8_t> stored, RgbaPicture& picture)
{
    std::uint8_t* out = picture.rgba.data();
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        out[i] = stored[i + 2];
        out[i + 1] = stored[i + 1];
        out[i + 2] = stored[i];
        out[i + 3] = stored[i + 3];
    }
}

// Blocks run left to right, then top to bottom; a mip smaller than a block keeps only the texels
// that fall inside it.
template <void (*Decode)(const std::uint8_t*, BlockTexels&), unsigned kBlockBytes>
void DecodeBlocks(std::span<const std::uint8_t> stored, RgbaPicture& picture)
{
    const std::uint32_t blocksWide = std::max(1u, (picture.width + 3) / 4);
    const std::uint32_t blocksHigh = std::max(1u, (picture.height + 3) / 4);
    const std::size_t rowBytes = std::size_t{picture.width} * 4;
    const std::uint8_t* block = stored.data();
    BlockTexels texels;
    for (std::uint32_t by = 0; by < blocksHigh; ++by)
    {
        const std::uint32_t rows = std::min(4u, picture.height - by * 4);
        for (std::uint32_t bx = 0; bx < blocksWide; ++bx, block += kBlockBytes)
        {
            Decode(block, texels);
            const std::uint32_t columns = std::min(4u, picture.width - bx * 4);
            std::uint8_t* out = picture.rgba.data() + by * 4 * rowBytes + std::size_t{bx} * 16;
            for (std::uint32_t y = 0; y < rows; ++y, out += rowBytes)
                std::memcpy(out, texels[4 * y], columns * 4);
        }
    }
}

} // namespace

RgbaPicture DecodeMip(DtxFormat format, std::uint32_t width, std::uint32_t height,
                      std::span<const std::uint8_t> stored)
{
    if (stored.size() < DtxMipBytes(format, width, height))
        throw std::invalid_argument("the mip's bytes are fewer than its size needs");
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(std::size_t{width} * height * 4);
    switch (format)
    {
    case DtxFormat::Bgra32:
        DecodeBgra(stored, picture);
        break;
    case DtxFormat::Dxt1:
        DecodeBlocks<DecodeDxt1Block, 8>(stored, picture);
        break;
    case DtxFormat::Dxt3:
        DecodeBlocks<DecodeDxt3Block, 16>(stored, picture);
        break;
    case DtxFormat::Dxt5:
        DecodeBlocks<DecodeDxt5Block, 16>(stored, picture);
        break;
    }
    return picture;
}

RgbaPicture DecodeMip0(const DtxTexture& texture)
{
    return DecodeMip(texture.header.format, texture.mips.at(0).width, texture.mips.at(0).height,
                     texture.mip0);
}
