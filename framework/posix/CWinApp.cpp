#include "framework/CWinApp.h"

#include "dialogs/DialogManager.h"
#include "framework/posix/ModuleState.h"

CWinApp::CWinApp(LPCTSTR appName)
{
    // The resource table is constant data, so the title can be read while the module loads.
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    state->m_pCurrentWinApp = this;
    m_hInstance = state->m_hCurrentResourceHandle;
    if (appName)
        m_appName = appName;
    else if (const auto title = dialogs::LoadString(m_hInstance, AFX_IDS_APP_TITLE))
        m_appName = CString(*title);
    m_pszAppName = m_appName;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    if (state->m_pCurrentWinApp == this)
        state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

CWinApp* AfxGetApp()
{
    return AfxGetStaticModuleState()->m_pCurrentWinApp;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId)
{
    (void)helpId; // there is no help to open
    const CWinApp* app = AfxGetApp();
    const char* caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    return dialogs::MessageBox(nullptr, text ? text : "", caption, type);
}
