// A modal dialog built from a template in the current module's resources.
#ifndef VORNICK_FRAMEWORK_CDIALOG_H
#define VORNICK_FRAMEWORK_CDIALOG_H

#include "framework/CWnd.h"

class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override = default;

    // Runs the dialog until it ends: the result given to EndDialog, or -1 when it cannot come up.
    virtual int DoModal();
    // Called when the window exists and before it is shown; TRUE puts the focus on the first
    // control that takes it.
    virtual BOOL OnInitDialog();

    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The OK button or Enter: exchanges data, then ends with IDOK.
    virtual void OnOK();
    // The Cancel button or Esc: ends with IDCANCEL.
    virtual void OnCancel();

    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP* GetThisMessageMap();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
};

#endif
