#include "plugin/export/CExportDlg.h"

namespace
{

// A file that exists is replaced only when the user says so; the folder must exist already.
constexpr CFileNameDlg::BrowseSettings kBrowse{
    FALSE, "ABC", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
    "LithTech ABC Files (*.ABC)|*.ABC|LithTech LTA Files (*.LTA)|*.LTA|All Files (*.*)|*.*||"};

} // namespace

CExportDlg::CExportDlg(CWnd* parent) : CFileNameDlg(IDD, kBrowse, parent) {}
