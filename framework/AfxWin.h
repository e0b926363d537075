// The window half of our framework stand-in: handles, message and command ids, the message box and
// the module-state guard. Both backends (posix/ over our dialog manager, win32/ over the system's)
// implement what is declared here.
#ifndef VORNICK_FRAMEWORK_AFXWIN_H
#define VORNICK_FRAMEWORK_AFXWIN_H

#include "framework/Afx.h"

#if defined(_WIN32)
#include <windows.h>
#else
// Our dialog manager stands where the system's does: the window half builds on it.
#include "dialogs/WindowTypes.h"
#endif

// The string that names the application: the caption of its message boxes.
#define AFX_IDS_APP_TITLE 0xE000u

// Shows `text` in a modal box captioned with the application title; the result is the button
// that closed it.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

// What the framework keeps for one module: where its resources are found and its application.
struct AFX_MODULE_STATE;

// The module state of the module that this code is linked into.
AFX_MODULE_STATE* AfxGetStaticModuleState();

// The module whose dialog templates and strings the calling thread uses now.
HINSTANCE AfxGetResourceHandle();

// Makes a module the calling thread's current one for the guard's lifetime, and puts the previous
// one back when the guard goes, however the scope is left.
class AFX_MAINTAIN_STATE2
{
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* moduleState);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    HINSTANCE m_hPrevResource;
};

#endif
