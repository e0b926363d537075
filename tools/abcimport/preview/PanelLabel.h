// Names the views of the preview in small capitals from a built-in 5 x 7 pixel font, so that the
// picture needs no font files.
#ifndef VORNICK_TOOLS_ABCIMPORT_PREVIEW_PANELLABEL_H
#define VORNICK_TOOLS_ABCIMPORT_PREVIEW_PANELLABEL_H

#include "tools/abcimport/texture/Image.h"

#include <string_view>

inline constexpr Rgb kPreviewLabel = {200, 204, 212};

// Draws `text` with its top left corner at (x, y), each font pixel `scale` pixels wide; letters
// the font lacks are left blank, and whatever falls outside the image is clipped.
void DrawLabel(Image& image, int x, int y, std::string_view text, int scale);

#endif
