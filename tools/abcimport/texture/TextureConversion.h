// A DTX texture converted to a PNG picture: mip 0 with its alpha channel, made opaque where the
// file leaves the alpha at 0 everywhere. A texture is no model and takes no part in the import.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_TEXTURECONVERSION_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_TEXTURECONVERSION_H

#include "dtx/RgbaPicture.h"
#include "tools/abcimport/Conversion.h"

#include <string>

// True for a name ending in ".dtx" in any letter case: such an input is a texture.
bool HasDtxExtension(const std::string& name);

// `output` when it exists already, else empty.
std::string ExistingTextureOutput(const std::string& output);

// The picture a texture converts to: mip 0 of the file read once, decoded, and opaque where its
// alpha is 0 in every pixel. `format`, when given, is set to the pixel format's name. Throws
// CDtxFileError for a texture the reader refuses.
RgbaPicture ReadTexturePicture(const std::string& path, std::string* format = nullptr);

// Reads `input` once and writes `output`; `shownInput` names the input in problems. With
// `makeFolder` the output's folder is made first, as a batch needs. `summary`, when given, is
// set to what was converted ("a 512x512 DXT1 texture").
Conversion ConvertTexture(const std::string& input, const std::string& shownInput,
                          const std::string& output, bool makeFolder,
                          std::string* summary = nullptr);

#endif
