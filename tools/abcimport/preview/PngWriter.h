// Writes a picture as an 8-bit RGB PNG file through libpng.
#ifndef VORNICK_TOOLS_ABCIMPORT_PREVIEW_PNGWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_PREVIEW_PNGWRITER_H

#include "tools/abcimport/preview/Image.h"

#include <string>

// Empty when written; otherwise what went wrong. A file that could not be finished is removed.
std::string WritePng(const Image& image, const std::string& path);

#endif
