#include "plugin/CFileNameDlg.h"

#include "framework/CFileDialog.h"

CFileNameDlg::CFileNameDlg(UINT templateId, const BrowseSettings& browse, CWnd* parent)
    : CDialog(templateId, parent), m_browse(browse)
{
}

void CFileNameDlg::DoDataExchange(CDataExchange* dx)
{
    // The edit box is read by hand in OnOK; nothing goes through data exchange.
    (void)dx;
}

BOOL CFileNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_fileName.Empty();
    return TRUE;
}

void CFileNameDlg::OnOK()
{
    GetDlgItemText(IDC_FILENAME, m_fileName);
    CDialog::OnOK();
}

void CFileNameDlg::OnCancel()
{
    CDialog::OnCancel();
}

void CFileNameDlg::OnBrowse()
{
    CFileDialog fileDialog(m_browse.openFileDialog, m_browse.defaultExt, nullptr, m_browse.flags,
                           m_browse.filter);
    if (fileDialog.DoModal() == IDOK)
        m_fileName = fileDialog.GetPathName();
    else
        m_fileName.Empty();
    SetDlgItemText(IDC_FILENAME, m_fileName);
}

const AFX_MSGMAP* CFileNameDlg::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {
        {WM_COMMAND, BN_CLICKED, IDC_BROWSE, IDC_BROWSE, AfxHandler(&CFileNameDlg::OnBrowse)},
        // The close box cancels through the virtual OnCancel, so a derived class's override runs.
        {WM_CLOSE, 0, 0, 0, AfxHandler(&CFileNameDlg::OnCancel)},
    };
    static const AFX_MSGMAP map{CDialog::GetThisMessageMap(), entries};
    return &map;
}

const AFX_MSGMAP* CFileNameDlg::GetMessageMap() const
{
    return GetThisMessageMap();
}
