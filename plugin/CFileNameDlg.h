// A dialog that asks for one file's name: an edit box for its path, a ">>" button that browses for
// it with the system's file dialog, OK and Cancel. The import and the export dialogs are built on
// it; each gives its template and how ">>" browses.
#ifndef VORNICK_PLUGIN_CFILENAMEDLG_H
#define VORNICK_PLUGIN_CFILENAMEDLG_H

#include "framework/CDialog.h"
#include "plugin/resource.h"

class CFileNameDlg : public CDialog
{
public:
    // The file dialog that ">>" opens: an open or a save dialog, with these settings.
    struct BrowseSettings
    {
        BOOL openFileDialog;
        LPCTSTR defaultExt;
        DWORD flags;
        LPCTSTR filter;
    };

    CFileNameDlg(UINT templateId, const BrowseSettings& browse, CWnd* parent);

    // The name confirmed with OK; read it after DoModal, when the window is gone.
    CString GetFileName() const { return m_fileName; }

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

private:
    BrowseSettings m_browse;
};

#endif
