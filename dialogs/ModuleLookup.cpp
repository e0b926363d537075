#include "dialogs/Module.h"

namespace dialogs
{

namespace
{

// The module the framework of this thread finds its resources in; each thread has its own, so
// imports on several threads do not see each other's.
thread_local HINSTANCE t_currentModule = nullptr;

} // namespace

const DialogTemplate* FindDialog(HINSTANCE module, int id)
{
    if (!module)
        return nullptr;
    for (const DialogTemplate& dialog : module->dialogs)
        if (dialog.id == id)
            return &dialog;
    return nullptr;
}

std::optional<std::string_view> LoadString(HINSTANCE module, unsigned id)
{
    if (!module)
        return std::nullopt;
    for (const StringResource& string : module->strings)
        if (string.id == id)
            return string.text;
    return std::nullopt;
}

HINSTANCE CurrentModule()
{
    return t_currentModule;
}

HINSTANCE SetCurrentModule(HINSTANCE module)
{
    const HINSTANCE previous = t_currentModule;
    t_currentModule = module;
    return previous;
}

} // namespace dialogs
