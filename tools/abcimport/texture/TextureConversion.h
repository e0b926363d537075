// A DTX texture as the picture it converts to: mip 0 with its alpha channel, made opaque where the
// file leaves the alpha at 0 everywhere. A texture is no model and takes no part in the import.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_TEXTURECONVERSION_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_TEXTURECONVERSION_H

#include "dtx/RgbaPicture.h"

#include <string>

// True for a name ending in ".dtx" in any letter case: such an input is a texture.
bool HasDtxExtension(const std::string& name);

// `output` when it exists already, else empty.
std::string ExistingTextureOutput(const std::string& output);

// The picture a texture converts to: mip 0 of the file read once, decoded, and opaque where its
// alpha is 0 in every pixel. `format`, when given, is set to the pixel format's name. Throws
// CDtxFileError for a texture the reader refuses.
RgbaPicture ReadTexturePicture(const std::string& path, std::string* format = nullptr);

#endif
