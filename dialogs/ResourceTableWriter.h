// Writes a parsed resource script as C++ source: constant tables of the Module form, compiled into
// the module whose script it is.
#ifndef VORNICK_DIALOGS_RESOURCETABLEWRITER_H
#define VORNICK_DIALOGS_RESOURCETABLEWRITER_H

#include "dialogs/ResourceScript.h"

#include <ostream>
#include <string_view>

namespace dialogs
{

// Defines `const dialogs::Module <variable>` named `moduleName`, with external linkage.
void WriteResourceTable(const CResourceScript& script, std::string_view variable,
                        std::string_view moduleName, std::ostream& out);

// `text` as a C++ string literal that keeps every byte, zero bytes included.
std::string CppLiteral(std::string_view text);

} // namespace dialogs

#endif
