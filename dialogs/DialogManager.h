// The dialog manager's calls, shaped after the system's: modal dialogs from templates, their
// controls' texts, centring, the file-open and save dialogs and the message box.
#ifndef VORNICK_DIALOGS_DIALOGMANAGER_H
#define VORNICK_DIALOGS_DIALOGMANAGER_H

#include "dialogs/Export.h"
#include "dialogs/FrontEnd.h"
#include "dialogs/Window.h"

#include <string>
#include <string_view>

namespace dialogs
{

// Builds the dialog from `module`'s template, sends WM_INITDIALOG with `param` and runs it until
// it ends; the result is the one given to EndDialog, or -1 when the dialog cannot come up (no such
// template, or nobody to answer it).
DIALOGS_API LRESULT DialogBoxParam(HINSTANCE module, int templateId, HWND owner,
                                   DialogProc procedure, LPARAM param);
DIALOGS_API bool EndDialog(HWND window, int result);

DIALOGS_API std::string GetDlgItemText(HWND window, int id);
DIALOGS_API bool SetDlgItemText(HWND window, int id, std::string_view text);

// A check box's state, BST_CHECKED or BST_UNCHECKED (also for what is no check box).
DIALOGS_API UINT IsDlgButtonChecked(HWND window, int id);
// Sets a check box to `check` without a notification to the dialog; false when it is none.
DIALOGS_API bool CheckDlgButton(HWND window, int id, UINT check);

// Centres `window` on `alternate`, else on its owner, else on the screen.
DIALOGS_API void CenterWindow(HWND window, HWND alternate);

// Runs the file-open dialog; true with the full path of an accepted file in `path`, false when
// the user cancels or nobody can answer.
DIALOGS_API bool GetOpenFileName(const OpenFileRequest& request, std::string& path);
// Runs the save dialog: the same, for a file to write. With OFN_OVERWRITEPROMPT a file that
// exists is taken only when the user agrees to replace it; the folder is checked with
// OFN_PATHMUSTEXIST, and a file need not exist unless OFN_FILEMUSTEXIST asks so.
DIALOGS_API bool GetSaveFileName(const OpenFileRequest& request, std::string& path);

// Shows a message box and waits for it: with MB_YESNO the result is IDYES or IDNO (IDNO when
// nobody can answer), otherwise the box has an OK button and the result is IDOK.
DIALOGS_API int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

} // namespace dialogs

#endif
