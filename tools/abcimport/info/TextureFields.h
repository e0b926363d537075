// The fields of a texture's header in the --info report, as lines or as a JSON object: those of
// a texture read, and those of the texture a picture would be written as.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_TEXTUREFIELDS_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_TEXTUREFIELDS_H

#include "dtx/DtxTexture.h"
#include "json/JsonOut.h"

#include <ostream>

// "Texture: DTX version -5" to "Command: ...", a line each.
void WriteTextureFieldsText(const DtxTexture& texture, std::ostream& out);

// The same fields as one object.
void WriteTextureFieldsJson(const DtxTexture& texture, CJsonOut& json);

#endif
