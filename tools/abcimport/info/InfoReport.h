// The two forms of the --info report: lines for people and JSON for scripts, with the same
// contents. Names and texts are written as UTF-8, each byte the character of its number.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_INFOREPORT_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_INFOREPORT_H

#include "tools/abcimport/info/AbcInfo.h"

#include <ostream>

void WriteInfoText(const AbcInfo& info, std::ostream& out);
void WriteInfoJson(const AbcInfo& info, std::ostream& out);

#endif
