#include "framework/win32/DialogOwner.h"

HWND DialogOwner(const CWnd* parent)
{
    if (parent != nullptr)
        return parent->m_hWnd;
    HWND window = GetActiveWindow();
    if (window == nullptr)
        return nullptr;
    // GetParent goes from a child to its parent and from a popup to its owner.
    for (HWND above = GetParent(window); above != nullptr; above = GetParent(above))
        window = above;
    // The system disables this window while the dialog is modal and enables it again before the
    // dialog goes, which hands the activation back to it and to no other application's window.
    return GetLastActivePopup(window);
}
