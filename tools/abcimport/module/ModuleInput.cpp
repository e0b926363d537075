/*
 * Checks by file name alone whether a plug-in module suits a request, returning the first
 * objection found or an empty string.
 */
#include "tools/abcimport/module/ModuleInput.h"

#include <algorithm>
#include <cctype>

namespace
{

// Only `name` is lowered, so `end` must be given in lower case: "A.MS3D" matches ".ms3d", but no
// name matches ".MS3D".
bool EndsIn(const std::string& name, const std::string& end)
{
    return name.size() >= end.size() &&
           std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b)
                      { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

bool HasMs3dName(const std::string& name)
{
    return EndsIn(name, ".ms3d");
}

std::string ModuleInputProblem(const CPlugInModule& module, const std::string& input,
                               const std::string& output, bool joints)
{
    // For an import module, output and joints play no part in the answer.
    if (module.Kind() == PlugInKind::Import)
        return HasMs3dName(input) ? "an import plug-in reads .abc and .lta files, not an .ms3d "
                                    "model; leave out --plugin"
                                  : std::string();
    if (joints)
        return "an export plug-in has no joints box; leave out --joints";
    // An empty input, as passed when no file was named, is refused here too.
    if (!HasMs3dName(input))
        return "an export plug-in writes the modeller's model: give it an .ms3d input";
    if (!EndsIn(output, ".abc") && !EndsIn(output, ".lta"))
        return "an export plug-in writes .abc or .lta files: name the output so";
    return {};
}
