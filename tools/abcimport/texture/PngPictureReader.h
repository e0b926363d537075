// Reads a PNG file given as a texture into an RGBA picture through libpng. The file is outside
// input: its header is checked before libpng sees it, libpng runs with its limits set (4096 x 4096
// at the most, no chunk larger than the picture needs) and skips the text, profile and unknown
// chunks unread; 8-bit RGB, RGBA, grey and palette pictures are taken, expanded to RGBA.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGPICTUREREADER_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGPICTUREREADER_H

#include "dtx/RgbaPicture.h"

#include <cstdint>
#include <span>
#include <string>

inline constexpr std::uint32_t kPngMaxSide = 4096;

// `path` names the picture in messages. Throws CPngReadError.
RgbaPicture ReadPngPicture(std::span<const std::uint8_t> bytes, const std::string& path);

// Reads the file once and decodes it; throws CPngReadError.
RgbaPicture ReadPngFile(const std::string& path);

#endif
