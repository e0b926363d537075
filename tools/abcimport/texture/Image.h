// An RGB picture in memory, rows top to bottom, three bytes a pixel.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_IMAGE_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_IMAGE_H

#include <array>
#include <cstdint>
#include <vector>

using Rgb = std::array<std::uint8_t, 3>;

// Keeps a picture as one flat byte array; Set and At both find a pixel through Offset, so the
// layout they share is decided there.
struct Image
{
    Image(int w, int h, Rgb fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, 0)
    {
        for (std::size_t i = 0; i < pixels.size(); i += 3)
            std::copy(fill.begin(), fill.end(), pixels.begin() + i);
    }

    void Set(int x, int y, Rgb colour)
    {
        std::copy(colour.begin(), colour.end(), pixels.begin() + Offset(x, y));
    }
    Rgb At(int x, int y) const
    {
        const std::size_t i = Offset(x, y);
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    int width;
    int height;
    std::vector<std::uint8_t> pixels;

private:
    // Both coordinates must lie inside the picture. With width 4, x 1 and y 2 give (2 * 4 + 1) * 3
    // = 27.
    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 3; }
};

#endif
