/*
 * Carries out the dialog calls on CWindow objects and leaves the user's part to the thread's
 * active front end. A modal dialog is a local object that lives for one DialogBoxParam call; its
 * procedure ends it through EndDialog, which stores the result that call returns. The control
 * calls accept a null window or an unknown id and answer with an empty text, false or unchecked.
 */
#include "dialogs/DialogManager.h"

#include <cstdio>

namespace dialogs
{

LRESULT DialogBoxParam(HINSTANCE module, int templateId, HWND owner, DialogProc procedure,
                       LPARAM param)
{
    const DialogTemplate* dialog = FindDialog(module, templateId);
    CFrontEnd* frontEnd = ActiveFrontEnd();
    if (!dialog || !frontEnd)
        return -1;
    CWindow window(*dialog, owner, procedure);
    if (window.Send(WM_INITDIALOG, 0, param))
        window.FocusFirst();
    // The procedure may already have ended the dialog during WM_INITDIALOG; it is then never run.
    // A front end that returns without an end gives -1 below.
    if (!window.Ended())
        frontEnd->RunDialog(window);
    return window.Ended() ? window.Result() : -1;
}

bool EndDialog(HWND window, int result)
{
    if (!window)
        return false;
    window->End(result);
    return true;
}

std::string GetDlgItemText(HWND window, int id)
{
    const Control* control = window ? window->Find(id) : nullptr;
    return control ? control->text : std::string();
}

bool SetDlgItemText(HWND window, int id, std::string_view text)
{
    return window && window->SetText(id, text);
}

UINT IsDlgButtonChecked(HWND window, int id)
{
    const Control* control = window ? window->Find(id) : nullptr;
    return control && control->checked ? BST_CHECKED : BST_UNCHECKED;
}

bool CheckDlgButton(HWND window, int id, UINT check)
{
    return window && window->SetCheck(id, check == BST_CHECKED);
}

void CenterWindow(HWND window, HWND alternate)
{
    if (!window)
        return;
    // In an area starting at 100 and 800 wide, a window 300 wide moves to 100 + 250 = 350.
    const HWND around = alternate ? alternate : window->Owner();
    const Rect area = around ? around->GetRect() : ScreenRect();
    const Rect rect = window->GetRect();
    window->MoveTo(area.left + (area.Width() - rect.Width()) / 2,
                   area.top + (area.Height() - rect.Height()) / 2);
}

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type)
{
    // The mask leaves only the button type, so other bits in `type` do not hide a question.
    const bool question = (type & MB_TYPEMASK) == MB_YESNO;
    if (CFrontEnd* frontEnd = ActiveFrontEnd())
    {
        if (question)
            return frontEnd->AskYesNo(owner, caption, text) ? IDYES : IDNO;
        frontEnd->ShowMessage(owner, caption, text);
    }
    else
    {
        // Nobody can see a box: the words still reach the user on the error stream.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
    }
    // A question gets here only without a front end, so an unanswered one counts as a No.
    return question ? IDNO : IDOK;
}

} // namespace dialogs
