#include "framework/CWinApp.h"
#include "framework/win32/ModuleState.h"

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    // The caption is the application title of the module whose resources are current: the
    // plug-in's own while its command runs.
    CString caption = LoadModuleString(AfxGetResourceHandle(), AFX_IDS_APP_TITLE);
    if (caption.IsEmpty() && AfxGetApp() != nullptr && AfxGetApp()->m_pszAppName != nullptr)
        caption = AfxGetApp()->m_pszAppName;
    return MessageBoxA(nullptr, text, caption, type);
}
