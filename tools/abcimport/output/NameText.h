// Names as the formats that want UTF-8 take them: ABC names byte by byte (BytesToUtf8), file names
// as they are where they are UTF-8 already.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_NAMETEXT_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_NAMETEXT_H

#include "abc/AbcMessageText.h"

#include <string>
#include <string_view>

// File names are usually UTF-8 already and are kept as they are; one that is not valid UTF-8 is
// taken byte by byte as above.
std::string FileNameToUtf8(std::string_view name);

// For writers that neither quote nor escape names (OBJ's lines, the XML of COLLADA and X3D, FBX):
// every blank, control character and one of < > & " ' \\ becomes '_'. Text above 127 is kept.
std::string PlainName(std::string_view utf8);

#endif
