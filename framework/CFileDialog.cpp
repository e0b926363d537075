/*
 * Keeps the dialog's settings; null strings become empty, and m_pathName starts as the suggested
 * name.
 */
#include "framework/CFileDialog.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : CDialog(0, parent), m_bOpenFileDialog(openFileDialog), m_defaultExt(defaultExt),
      m_pathName(fileName), m_flags(flags), m_filter(filter)
{
}
