// The system's file-open or save dialog: a filter, a default extension and flags in, a full path
// out.
#ifndef VORNICK_FRAMEWORK_CFILEDIALOG_H
#define VORNICK_FRAMEWORK_CFILEDIALOG_H

#include "framework/CDialog.h"

class CFileDialog : public CDialog
{
public:
    // `filter` is pairs of description and pattern, each ended by '|', the list ended by "||".
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr,
                         LPCTSTR fileName = nullptr, DWORD flags = 0, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK when a file was chosen, IDCANCEL otherwise.
    int DoModal() override;
    // The full path of the chosen file.
    CString GetPathName() const { return m_pathName; }

protected:
    BOOL m_bOpenFileDialog;
    CString m_defaultExt;
    CString m_pathName;
    DWORD m_flags;
    CString m_filter;
};

#endif
