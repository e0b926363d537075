#include "framework/CDialog.h"

#include "framework/win32/DialogOwner.h"

#include <exception>
#include <utility>

namespace
{

// An exception must not unwind through the system's dialog manager: the dialog procedure keeps
// it here, ends the dialog, and DoModal throws it again once the system has returned.
thread_local std::exception_ptr t_pendingException;

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        reinterpret_cast<CDialog*>(lParam)->m_hWnd = window;
    }
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (dialog == nullptr)
        return FALSE;
    try
    {
        return dialog->WindowProc(message, wParam, lParam);
    }
    catch (...)
    {
        if (!t_pendingException)
            t_pendingException = std::current_exception();
        ::EndDialog(window, -1);
        return TRUE;
    }
}

} // namespace

int CDialog::DoModal()
{
    // The template comes from the calling thread's current resource module.
    const INT_PTR result =
        DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate),
                        DialogOwner(m_pParentWnd), DialogProc, reinterpret_cast<LPARAM>(this));
    m_hWnd = nullptr;
    if (t_pendingException)
        std::rethrow_exception(std::exchange(t_pendingException, nullptr));
    return static_cast<int>(result);
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}
