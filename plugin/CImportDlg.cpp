#include "plugin/CImportDlg.h"

namespace
{

constexpr CFileNameDlg::BrowseSettings kBrowse{
    TRUE, "ABC", OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
    "LithTech ABC Files (*.ABC)|*.ABC|LithTech LTA Files (*.LTA)|*.LTA|All Files (*.*)|*.*||"};

} // namespace

CImportDlg::CImportDlg(CWnd* parent) : CFileNameDlg(IDD, kBrowse, parent) {}

BOOL CImportDlg::OnInitDialog()
{
    CFileNameDlg::OnInitDialog();
    // Joints are asked for afresh on every import, never carried over from the last one.
    m_joints = false;
    CheckDlgButton(IDC_JOINTS, BST_UNCHECKED);
    return TRUE;
}

void CImportDlg::OnOK()
{
    m_joints = IsDlgButtonChecked(IDC_JOINTS) == BST_CHECKED;
    CFileNameDlg::OnOK();
}
