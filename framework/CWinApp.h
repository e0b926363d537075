// The application object of a module: one global instance, made when the module is loaded.
#ifndef VORNICK_FRAMEWORK_CWINAPP_H
#define VORNICK_FRAMEWORK_CWINAPP_H

#include "framework/AfxWin.h"
#include "framework/CObject.h"
#include "framework/CString.h"

class CWinApp : public CObject
{
public:
    // With no name the application title is the module's string AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // The application title; valid while the application object lives.
    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;

private:
    CString m_appName;
};

// The application object of the module this code is linked into, or null when it has none.
CWinApp* AfxGetApp();

#endif
