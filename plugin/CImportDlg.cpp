#include "plugin/CImportDlg.h"

#include "framework/CFileDialog.h"

namespace
{

constexpr const char* kDefaultExt = "ABC";
constexpr const char* kFilter = "LithTech ABC Files (*.ABC)|*.ABC|All Files (*.*)|*.*||";
constexpr DWORD kFileDialogFlags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

} // namespace

CImportDlg::CImportDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CImportDlg::DoDataExchange(CDataExchange* dx)
{
    // The edit box is read by hand in OnOK; nothing goes through data exchange.
    (void)dx;
}

BOOL CImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_fileName.Empty();
    // Joints are asked for afresh on every import, never carried over from the last one.
    m_joints = false;
    CheckDlgButton(IDC_JOINTS, BST_UNCHECKED);
    return TRUE;
}

void CImportDlg::OnOK()
{
    GetDlgItemText(IDC_FILENAME, m_fileName);
    m_joints = IsDlgButtonChecked(IDC_JOINTS) == BST_CHECKED;
    CDialog::OnOK();
}

void CImportDlg::OnCancel()
{
    CDialog::OnCancel();
}

void CImportDlg::OnBrowse()
{
    CFileDialog fileDialog(TRUE, kDefaultExt, nullptr, kFileDialogFlags, kFilter);
    if (fileDialog.DoModal() == IDOK)
        m_fileName = fileDialog.GetPathName();
    else
        m_fileName.Empty();
    SetDlgItemText(IDC_FILENAME, m_fileName);
}

const AFX_MSGMAP* CImportDlg::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {
        {WM_COMMAND, BN_CLICKED, IDC_BROWSE, IDC_BROWSE, AfxHandler(&CImportDlg::OnBrowse)},
        // The close box cancels through the virtual OnCancel, so this class's override runs.
        {WM_CLOSE, 0, 0, 0, AfxHandler(&CImportDlg::OnCancel)},
    };
    static const AFX_MSGMAP map{CDialog::GetThisMessageMap(), entries};
    return &map;
}

const AFX_MSGMAP* CImportDlg::GetMessageMap() const
{
    return GetThisMessageMap();
}
