// Names in ABC files are bytes with no code page; formats that want UTF-8 get each byte as the
// Unicode character of the same number, so no byte is lost and every name stays valid text.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXT_NAMETEXT_H
#define VORNICK_TOOLS_ABCIMPORT_TEXT_NAMETEXT_H

#include <string>
#include <string_view>

std::string BytesToUtf8(std::string_view bytes);

// File names are usually UTF-8 already and are kept as they are; one that is not valid UTF-8 is
// taken byte by byte as above.
std::string FileNameToUtf8(std::string_view name);

// For writers that neither quote nor escape names (OBJ's lines, the XML of COLLADA and X3D, FBX):
// every blank, control character and one of < > & " ' \\ becomes '_'. Text above 127 is kept.
std::string PlainName(std::string_view utf8);

#endif
