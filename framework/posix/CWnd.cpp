/*
 * Forwards the window's positioning and item functions to the dialog manager, which works on
 * m_hWnd.
 */
#include "framework/CWnd.h"

#include "dialogs/DialogManager.h"

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    dialogs::CenterWindow(m_hWnd, alternateOwner ? alternateOwner->m_hWnd : nullptr);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    text = CString(std::string_view(dialogs::GetDlgItemText(m_hWnd, id)));
    return text.GetLength();
}

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    // A null text is passed on as an empty string.
    dialogs::SetDlgItemText(m_hWnd, id, text ? text : "");
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return dialogs::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    dialogs::CheckDlgButton(m_hWnd, id, check);
}
