#include "framework/posix/ModuleState.h"

#include "dialogs/Module.h"

// Each module that links the framework defines its resource table under this name; the build
// makes it from the module's resource script.
extern const dialogs::Module g_moduleResources;

namespace
{

constinit AFX_MODULE_STATE g_moduleState{&g_moduleResources, nullptr};

} // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    return &g_moduleState;
}

HINSTANCE AfxGetResourceHandle()
{
    return dialogs::CurrentModule();
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* moduleState)
    : m_hPrevResource(dialogs::SetCurrentModule(moduleState->m_hCurrentResourceHandle))
{
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2()
{
    dialogs::SetCurrentModule(m_hPrevResource);
}
