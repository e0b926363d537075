/*
 * Implements the window's positioning and its item functions with Win32 calls on m_hWnd.
 */
#include "framework/CWnd.h"

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    HWND owner = alternateOwner != nullptr ? alternateOwner->m_hWnd : GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimised owner gives no useful position, so the monitor's work area takes its
    // place.
    if (owner != nullptr && (!IsWindowVisible(owner) || IsIconic(owner)))
        owner = nullptr;

    // The monitor's work area bounds the result; with no owner it is also what we centre on.
    MONITORINFO monitor{};
    // GetMonitorInfo fails unless cbSize is set first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(owner != nullptr ? owner : m_hWnd, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    RECT centre = monitor.rcWork;
    if (owner != nullptr)
        GetWindowRect(owner, &centre);

    RECT window;
    GetWindowRect(m_hWnd, &window);
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    // With a centre rectangle from 100 to 500 and a window 200 wide, left is 300 - 100 = 200.
    LONG left = (centre.left + centre.right) / 2 - width / 2;
    LONG top = (centre.top + centre.bottom) / 2 - height / 2;
    // The left and top edges are checked last, so a window larger than the work area keeps its
    // upper left corner in view.
    if (left + width > monitor.rcWork.right)
        left = monitor.rcWork.right - width;
    if (left < monitor.rcWork.left)
        left = monitor.rcWork.left;
    if (top + height > monitor.rcWork.bottom)
        top = monitor.rcWork.bottom - height;
    if (top < monitor.rcWork.top)
        top = monitor.rcWork.top;
    // SWP_NOSIZE makes the system ignore the zero width and height.
    SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = GetDlgItem(m_hWnd, id);
    const int length = item != nullptr ? GetWindowTextLengthA(item) : 0;
    // One byte more for the terminating zero that the system writes, then cut to what it copied.
    char* buffer = text.GetBufferSetLength(length + 1);
    const int copied = length > 0 ? GetWindowTextA(item, buffer, length + 1) : 0;
    // An absent or empty item gives 0 here, which leaves the text empty.
    text.GetBufferSetLength(copied);
    return copied;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    ::SetDlgItemTextA(m_hWnd, id, text);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}
