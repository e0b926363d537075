/*
 * Shows the system's open or save dialog, as m_bOpenFileDialog selects, with the members as its
 * settings, and stores the chosen path in m_pathName.
 */
#include "framework/CFileDialog.h"

#include "framework/win32/DialogOwner.h"

#include <commdlg.h>

#include <string>

int CFileDialog::DoModal()
{
    // The system wants the filter's entries ended by zero bytes, not by '|'.
    std::string filter(m_filter.Bytes());
    for (char& c : filter)
    {
        if (c == '|')
            c = '\0';
    }
    std::string file(m_pathName.Bytes());
    // The same buffer takes the initial path in and brings the chosen one out.
    file.resize(32768, '\0');

    OPENFILENAMEA settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = DialogOwner(m_pParentWnd);
    settings.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = file.data();
    settings.nMaxFile = static_cast<DWORD>(file.size());
    settings.lpstrDefExt = m_defaultExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_defaultExt);
    settings.Flags = m_flags;

    const BOOL chosen =
        m_bOpenFileDialog ? GetOpenFileNameA(&settings) : GetSaveFileNameA(&settings);
    // Zero means a failure as well as a cancel, and m_pathName keeps its value in both cases.
    if (!chosen)
        return IDCANCEL;
    m_pathName = file.c_str();
    return IDOK;
}
