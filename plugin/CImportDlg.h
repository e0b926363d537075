// The dialog that asks for the ABC file to import: an edit box for its path, a ">>" button that
// browses for it, the check box that asks for the joints and animations too, OK and Cancel.
#ifndef VORNICK_PLUGIN_CIMPORTDLG_H
#define VORNICK_PLUGIN_CIMPORTDLG_H

#include "framework/CDialog.h"
#include "plugin/resource.h"

class CImportDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_IMPORT
    };

    explicit CImportDlg(CWnd* parent = nullptr);

    // The name confirmed with OK; read it after DoModal, when the window is gone.
    CString GetFileName() const { return m_fileName; }
    // Whether the joints and animations box was ticked when OK was pressed.
    bool GetJoints() const { return m_joints; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    // The ">>" button: a chosen file's full path goes into the edit box, a cancel empties it.
    virtual void OnBrowse();

    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP* GetThisMessageMap();

    CString m_fileName;
    bool m_joints = false;
};

#endif
