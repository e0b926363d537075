// The --info report on a DTX texture, as lines or as JSON: its version, size, pixel format, mips,
// flags by name, texture group and command string, and whether it converts.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_TEXTUREINFO_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_TEXTUREINFO_H

#include <ostream>
#include <string>

// Reads `path` once; `shown` names it in the report. True when the texture converts.
bool WriteTextureInfo(const std::string& path, const std::string& shown, bool json,
                      std::ostream& out);

#endif
