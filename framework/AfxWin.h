// The window half of our framework stand-in: handles, message and command ids, the message box and
// the module-state guard. Both backends (posix/ over our dialog manager, win32/ over the system's)
// implement what is declared here.
#ifndef VORNICK_FRAMEWORK_AFXWIN_H
#define VORNICK_FRAMEWORK_AFXWIN_H

#include "framework/Afx.h"

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
namespace dialogs
{
class Window;
struct Module;
} // namespace dialogs

// A window of our dialog manager, and a module whose dialog templates and strings it can find.
typedef dialogs::Window* HWND;
typedef const dialogs::Module* HINSTANCE;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::uint32_t DWORD;

#define IDOK 1
#define IDCANCEL 2

#define MB_OK 0x00000000u

#define WM_CLOSE 0x0010u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u

#define BN_CLICKED 0u

#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u

#define WS_TABSTOP 0x00010000u
#define BS_TYPEMASK 0x0000000Fu
#define BS_PUSHBUTTON 0x00000000u
#define BS_DEFPUSHBUTTON 0x00000001u
#define BS_AUTOCHECKBOX 0x00000003u
#define BS_GROUPBOX 0x00000007u

#define BST_UNCHECKED 0x0000u
#define BST_CHECKED 0x0001u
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
