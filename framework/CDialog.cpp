/*
 * Sends WM_INITDIALOG to OnInitDialog and leaves other messages to CWnd, with map entries that tie
 * IDOK and IDCANCEL to the handlers ending the dialog. Both directions of data exchange run
 * through DoDataExchange.
 */
#include "framework/CDialog.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

// The result is TRUE whenever DoDataExchange returns, so only an exception from it keeps OnOK from
// ending the dialog.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

const AFX_MSGMAP* CDialog::GetThisMessageMap()
{
    // IDOK and IDCANCEL reach the virtual handlers, so a derived dialog's overrides run.
    static const AFX_MSGMAP_ENTRY entries[] = {
        {WM_COMMAND, BN_CLICKED, IDOK, IDOK, AfxHandler(&CDialog::OnOK)},
        {WM_COMMAND, BN_CLICKED, IDCANCEL, IDCANCEL, AfxHandler(&CDialog::OnCancel)},
    };
    static const AFX_MSGMAP map{CWnd::GetThisMessageMap(), entries};
    return &map;
}

const AFX_MSGMAP* CDialog::GetMessageMap() const
{
    return GetThisMessageMap();
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}
