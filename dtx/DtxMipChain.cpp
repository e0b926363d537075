/*
 * Halves a picture by averaging 2x2 texels, each channel on its own. HalveMipInto sizes the
 * target, which HalveMip then fills through a raw pointer.
 */
#include "dtx/DtxMipChain.h"

#include <algorithm>

void HalveMip(const std::uint8_t* above, std::uint32_t width, std::uint32_t height,
              std::uint8_t* below)
{
    // An odd side rounds down, so a width of 5 gives 2 and the last column goes unread.
    const std::uint32_t nextWidth = std::max(1u, width / 2);
    const std::uint32_t nextHeight = std::max(1u, height / 2);
    const std::size_t stride = std::size_t{width} * 4;
    // On a side of 1 the second texel of the pair is the first again, which makes the mean of
    // four the mean of the two.
    const std::size_t across = width > 1 ? 4 : 0;
    const std::size_t down = height > 1 ? stride : 0;
    for (std::uint32_t y = 0; y < nextHeight; ++y)
    {
        const std::uint8_t* top = above + std::size_t{y} * 2 * stride;
        const std::uint8_t* bottom = top + down;
        std::uint8_t* out = below + std::size_t{y} * nextWidth * 4;
        for (std::uint32_t x = 0; x < nextWidth; ++x)
        {
            const std::size_t at = std::size_t{x} * 8;
            for (std::size_t c = 0; c < 4; ++c)
            {
                // Four bytes add up to at most 1020, so a quarter of the sum fits a byte; 10, 11,
                // 12 and 14 make 47 and give 11.
                const unsigned sum = unsigned{top[at + c]} + top[at + across + c] + bottom[at + c] +
                                     bottom[at + across + c];
                out[std::size_t{x} * 4 + c] = static_cast<std::uint8_t>(sum >> 2);
            }
        }
    }
}

void HalveMipInto(const RgbaPicture& picture, RgbaPicture& next)
{
    // The target must be another object than the source, since its size changes before the texels
    // are read.
    next.width = std::max(1u, picture.width / 2);
    next.height = std::max(1u, picture.height / 2);
    next.rgba.resize(std::size_t{next.width} * next.height * 4);
    HalveMip(picture.rgba.data(), picture.width, picture.height, next.rgba.data());
}
