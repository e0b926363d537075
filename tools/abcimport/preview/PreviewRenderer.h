// A preview picture of a host model: four panels (front, right side, top, and a perspective view
// from above the front right), every mesh in a colour of its own, or in its material's picture
// where it has one, shaded by its normals, hidden surfaces removed with a z-buffer. A software
// rasteriser: no GPU is needed.
#ifndef VORNICK_TOOLS_ABCIMPORT_PREVIEW_PREVIEWRENDERER_H
#define VORNICK_TOOLS_ABCIMPORT_PREVIEW_PREVIEWRENDERER_H

#include "modellib/HostModel.h"
#include "tools/abcimport/texture/Image.h"
#include "tools/abcimport/texture/ModelTexture.h"

#include <string_view>

// Names the views of the preview in small capitals from a built-in 5 x 7 pixel font, so that the
// picture needs no font files.
inline constexpr Rgb kPreviewLabel = {200, 204, 212};

// Draws `text` with its top left corner at (x, y), each font pixel `scale` pixels wide; letters
// the font lacks are left blank, and whatever falls outside the image is clipped.
void DrawLabel(Image& image, int x, int y, std::string_view text, int scale);

inline constexpr Rgb kPreviewBackground = {40, 44, 52};

// The colour of the mesh with this index: hues spread by the golden angle, so neighbours differ.
Rgb MeshColour(std::size_t index);

// `width` and `height` are at least 2. `pictures` holds the picture of each material, by its
// index; a textured mesh shows the picture's nearest texel at each pixel's texture coordinates,
// interpolated with perspective, and repeated outside 0 to 1.
Image RenderPreview(const HostModel& model, int width, int height,
                    const MaterialPictures& pictures = {});

#endif
