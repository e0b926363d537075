#include "framework/win32/ModuleState.h"

#include "framework/CWinApp.h"

namespace
{

// Constant-initialised, so that it is ready before the application object registers itself.
constinit AFX_MODULE_STATE g_moduleState;

// The calling thread's current resource module; null until a guard sets one, which means the
// process's executable, as for any thread that the host started.
thread_local HINSTANCE t_resourceModule = nullptr;

} // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    return &g_moduleState;
}

HINSTANCE AfxGetResourceHandle()
{
    return t_resourceModule != nullptr ? t_resourceModule : GetModuleHandleA(nullptr);
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* moduleState)
    : m_hPrevResource(t_resourceModule)
{
    t_resourceModule = moduleState->m_hCurrentInstanceHandle;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2()
{
    t_resourceModule = m_hPrevResource;
}

CString LoadModuleString(HINSTANCE module, UINT id)
{
    // With a zero length LoadString hands out a pointer to the resource's own text, which is
    // counted, not terminated.
    wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0 || text == nullptr)
        return CString();
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    CString result;
    WideCharToMultiByte(CP_ACP, 0, text, length, result.GetBufferSetLength(bytes), bytes, nullptr,
                        nullptr);
    return result;
}

CWinApp* AfxGetApp()
{
    return g_moduleState.m_pCurrentWinApp;
}

CWinApp::CWinApp(LPCTSTR appName)
{
    if (appName != nullptr)
    {
        m_appName = appName;
        m_pszAppName = m_appName;
    }
    g_moduleState.m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    if (g_moduleState.m_pCurrentWinApp == this)
        g_moduleState.m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

// The C runtime constructs the module's globals, the application object among them, before it
// calls this, and destroys them after the detach.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    CWinApp* app = g_moduleState.m_pCurrentWinApp;
    if (reason == DLL_PROCESS_ATTACH)
    {
        g_moduleState.m_hCurrentInstanceHandle = instance;
        if (app == nullptr)
            return TRUE;
        app->m_hInstance = instance;
        if (app->m_pszAppName == nullptr)
        {
            g_moduleState.m_appTitle = LoadModuleString(instance, AFX_IDS_APP_TITLE);
            app->m_pszAppName = g_moduleState.m_appTitle;
        }
        return app->InitInstance();
    }
    if (reason == DLL_PROCESS_DETACH && app != nullptr)
        app->ExitInstance();
    return TRUE;
}
