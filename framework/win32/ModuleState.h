// What the Win32 backend keeps for the module it is linked into: the module handle that the loader
// gives DllMain and the module's application object.
#ifndef VORNICK_FRAMEWORK_WIN32_MODULESTATE_H
#define VORNICK_FRAMEWORK_WIN32_MODULESTATE_H

#include "framework/AfxWin.h"
#include "framework/CString.h"

class CWinApp;

struct AFX_MODULE_STATE
{
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
    // The application title taken from the module's strings when the application gave none.
    CString m_appTitle;
};

// The module's string `id` from `module`'s string table; empty when it has none.
CString LoadModuleString(HINSTANCE module, UINT id);

#endif
