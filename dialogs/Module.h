// The resources of one module as the dialog manager finds them: dialog templates and strings, each
// under a language. A module's table is constant data, ready before any code of the module runs.
#ifndef VORNICK_DIALOGS_MODULE_H
#define VORNICK_DIALOGS_MODULE_H

#include "dialogs/Export.h"
#include "dialogs/WindowTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dialogs
{

// One control of a dialog template; positions and sizes in dialog units.
struct ControlTemplate
{
    std::string_view text;
    int id;
    std::string_view className;
    std::uint32_t style;
    int x;
    int y;
    int width;
    int height;
};

struct DialogTemplate
{
    int id;
    std::uint16_t language;
    int x;
    int y;
    int width;
    int height;
    std::uint32_t style;
    std::string_view caption;
    int pointSize;
    std::string_view faceName;
    std::span<const ControlTemplate> controls;
};

struct StringResource
{
    unsigned id;
    std::uint16_t language;
    std::string_view text;
};

struct Module
{
    std::string_view name;
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings;
};

// The module's dialog template `id`, or null when it has none.
DIALOGS_API const DialogTemplate* FindDialog(HINSTANCE module, int id);
// The module's string `id`, or nothing when it has none.
DIALOGS_API std::optional<std::string_view> LoadString(HINSTANCE module, unsigned id);

// The calling thread's current module: where the framework looks for templates and strings.
DIALOGS_API HINSTANCE CurrentModule();
// Makes `module` the calling thread's current one; the result is the one it replaces.
DIALOGS_API HINSTANCE SetCurrentModule(HINSTANCE module);

} // namespace dialogs

#endif
