// Writes pictures as 8-bit PNG through libpng, to a file or into memory: RGB, or RGBA with its
// alpha channel. The file and the memory take the same encoder.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGWRITER_H

#include "tools/abcimport/texture/Image.h"

#include <cstdint>
#include <string>
#include <vector>

// Empty when written; otherwise what went wrong. A file that could not be finished is removed.
std::string WritePng(const Image& image, const std::string& path);

// The same for `width` x `height` pixels of four bytes (R, G, B, A), rows top first.
std::string WriteRgbaPng(const std::uint8_t* rgba, int width, int height, const std::string& path);

// The PNG file of those pixels, made in memory; empty when libpng could not make it.
std::vector<std::uint8_t> EncodeRgbaPng(const std::uint8_t* rgba, int width, int height);

#endif
