/*
 * Runs a modal dialog on the dialog manager: DoModal passes the object as the creation parameter,
 * DialogProcedure stores it in the window at WM_INITDIALOG, and later messages find it there and
 * reach its WindowProc.
 */
#include "framework/CDialog.h"

#include "dialogs/DialogManager.h"

namespace
{

LRESULT DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        window->SetUserData(dialog);
        // The handle must be set before WindowProc runs, because CWnd's item functions work
        // through m_hWnd.
        dialog->m_hWnd = window;
        return dialog->WindowProc(message, wParam, lParam);
    }
    auto* dialog = static_cast<CDialog*>(window->UserData());
    // A message that finds no stored object counts as unhandled.
    return dialog ? dialog->WindowProc(message, wParam, lParam) : FALSE;
}

// The window goes when DoModal returns, however it returns.
class WindowDetach
{
public:
    explicit WindowDetach(CWnd& window) : m_window(window) {}
    ~WindowDetach() { m_window.m_hWnd = nullptr; }
    WindowDetach(const WindowDetach&) = delete;
    WindowDetach& operator=(const WindowDetach&) = delete;

private:
    CWnd& m_window;
};

} // namespace

int CDialog::DoModal()
{
    const WindowDetach detach(*this);
    const HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    return static_cast<int>(
        dialogs::DialogBoxParam(AfxGetResourceHandle(), static_cast<int>(m_nIDTemplate), owner,
                                &DialogProcedure, reinterpret_cast<LPARAM>(this)));
}

void CDialog::EndDialog(int result)
{
    dialogs::EndDialog(m_hWnd, result);
}
