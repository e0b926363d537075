// The handles, message parameters and constants of windows as our dialog manager defines them on
// Linux, with the numbers the system's dialog manager gives them, so that code written against
// the system's windows compiles over ours; the framework's window half takes them from here.
#ifndef VORNICK_DIALOGS_WINDOWTYPES_H
#define VORNICK_DIALOGS_WINDOWTYPES_H

#include <cstdint>

namespace dialogs
{
class CWindow;
struct Module;
} // namespace dialogs

// A window of our dialog manager, and a module whose dialog templates and strings it can find.
typedef dialogs::CWindow* HWND;
typedef const dialogs::Module* HINSTANCE;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::uint32_t DWORD;
// The framework's basic header declares the same types; a repeated typedef of one type is allowed.
typedef int BOOL;
typedef unsigned int UINT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

#define MB_OK 0x00000000u
#define MB_YESNO 0x00000004u
#define MB_TYPEMASK 0x0000000Fu

#define WM_CLOSE 0x0010u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u

#define BN_CLICKED 0u

#define OFN_OVERWRITEPROMPT 0x00000002u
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
