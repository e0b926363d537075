#include "framework/CWinApp.h"
#include "framework/win32/DialogOwner.h"
#include "framework/win32/ModuleState.h"

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    // The caption is the application title of the module whose resources are current: the
    // plug-in's own while its command runs.
    CString caption = LoadModuleString(AfxGetResourceHandle(), AFX_IDS_APP_TITLE);
    if (caption.IsEmpty() && AfxGetApp() != nullptr && AfxGetApp()->m_pszAppName != nullptr)
        caption = AfxGetApp()->m_pszAppName;
    // Owned by the dialog or the host's window, the box keeps the user from them until it closes.
    return MessageBoxA(DialogOwner(nullptr), text, caption, type);
}
