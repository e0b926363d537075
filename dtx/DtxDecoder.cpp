/*
 * DecodeMipInto does the work for all three public functions: it checks the stored size, shapes
 * the picture, then hands both buffers to the format's decoder.
 */
#include "dtx/DtxDecoder.h"

#include "dtx/BlockDecoders.h"
#include "dtx/DtxFormatInfo.h"

#include <stdexcept>

namespace
{

void DecodeBgra(std::span<const std::uint8_t> stored, RgbaPicture& picture)
{
    std::uint8_t* out = picture.rgba.data();
    // The picture's size sets the bound, so surplus stored bytes are ignored. Blue and red change
    // places; green and alpha stay.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        out[i] = stored[i + 2];
        out[i + 1] = stored[i + 1];
        out[i + 2] = stored[i];
        out[i + 3] = stored[i + 3];
    }
}

} // namespace

RgbaPicture DecodeMip(DtxFormat format, std::uint32_t width, std::uint32_t height,
                      std::span<const std::uint8_t> stored)
{
    RgbaPicture picture;
    DecodeMipInto(format, width, height, stored, picture);
    return picture;
}

void DecodeMipInto(DtxFormat format, std::uint32_t width, std::uint32_t height,
                   std::span<const std::uint8_t> stored, RgbaPicture& picture)
{
    // The decoders below do not check sizes themselves, so this must come first. It also leaves
    // the caller's picture untouched when the bytes are too few.
    if (stored.size() < DtxMipBytes(format, width, height))
        throw std::invalid_argument("the mip's bytes are fewer than its size needs");
    picture.width = width;
    picture.height = height;
    // Texels from an earlier use may remain after this; the decoder overwrites them.
    picture.rgba.resize(std::size_t{width} * height * 4);
    switch (format)
    {
    case DtxFormat::Bgra32:
        DecodeBgra(stored, picture);
        break;
    case DtxFormat::Dxt1:
        DecodeDxt1Mip(stored.data(), width, height, picture.rgba.data());
        break;
    case DtxFormat::Dxt3:
        DecodeDxt3Mip(stored.data(), width, height, picture.rgba.data());
        break;
    case DtxFormat::Dxt5:
        DecodeDxt5Mip(stored.data(), width, height, picture.rgba.data());
        break;
    }
}

RgbaPicture DecodeMip0(const DtxTexture& texture)
{
    // A texture without mips makes at(0) throw std::out_of_range.
    return DecodeMip(texture.header.format, texture.mips.at(0).width, texture.mips.at(0).height,
                     texture.mip0);
}
