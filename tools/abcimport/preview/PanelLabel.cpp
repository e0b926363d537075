/*
 * Paints text into an image by looking each character up in a fixed table of bit patterns and
 * filling a square of pixels for every set bit.
 */
#include "tools/abcimport/preview/PanelLabel.h"

#include <array>
#include <cstdint>

namespace
{

struct Glyph
{
    char letter;
    std::array<std::uint8_t, 7> rows; // five bits a row, the leftmost pixel highest
};

// Only the letters of the view names.
constexpr Glyph kGlyphs[] = {
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

// Matches exactly, so a lower-case letter is not found and gives null.
const Glyph* Find(char letter)
{
    for (const Glyph& glyph : kGlyphs)
    {
        if (glyph.letter == letter)
            return &glyph;
    }
    return nullptr;
}

} // namespace

void DrawLabel(Image& image, int x, int y, std::string_view text, int scale)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const Glyph* glyph = Find(text[i]);
        if (!glyph)
            continue;
        // Each character advances six font pixels, five for the glyph and one for the gap: at
        // scale 2 the third starts at x + 24. Counting from the index keeps the place of a
        // character that was skipped.
        const int left = x + static_cast<int>(i) * 6 * scale;
        for (int row = 0; row < 7; ++row)
        {
            for (int column = 0; column < 5; ++column)
            {
                // The mask moves from the highest of the five bits at column 0 to the lowest at
                // column 4, where 0x10 >> 4 is 1.
                if (!(glyph->rows[row] & (0x10 >> column)))
                    continue;
                for (int dy = 0; dy < scale; ++dy)
                {
                    for (int dx = 0; dx < scale; ++dx)
                    {
                        const int px = left + column * scale + dx, py = y + row * scale + dy;
                        // Image::Set does not check its range: without this test, a pixel past the
                        // right edge would land in the next row, and one below the last row
                        // outside the buffer.
                        if (px >= 0 && py >= 0 && px < image.width && py < image.height)
                            image.Set(px, py, kPreviewLabel);
                    }
                }
            }
        }
    }
}
