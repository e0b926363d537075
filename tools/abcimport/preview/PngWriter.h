// Writes pictures as 8-bit PNG files through libpng: RGB, or RGBA with its alpha channel.
#ifndef VORNICK_TOOLS_ABCIMPORT_PREVIEW_PNGWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_PREVIEW_PNGWRITER_H

#include "tools/abcimport/preview/Image.h"

#include <cstdint>
#include <string>

// Empty when written; otherwise what went wrong. A file that could not be finished is removed.
std::string WritePng(const Image& image, const std::string& path);

// The same for `width` x `height` pixels of four bytes (R, G, B, A), rows top first.
std::string WriteRgbaPng(const std::uint8_t* rgba, int width, int height, const std::string& path);

#endif
