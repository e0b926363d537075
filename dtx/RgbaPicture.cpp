/*
 * Checks every alpha byte before writing any, so a refused picture stays untouched; an empty one
 * gives false.
 */
#include "dtx/RgbaPicture.h"

bool MakeUnusedAlphaOpaque(RgbaPicture& picture)
{
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
    {
        if (picture.rgba[i] != 0)
            return false;
    }
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    return !picture.rgba.empty();
}
