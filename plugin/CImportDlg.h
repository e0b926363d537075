// The dialog that asks for the ABC file to import: the file-name dialog with the check box that
// asks for the joints and animations too.
#ifndef VORNICK_PLUGIN_CIMPORTDLG_H
#define VORNICK_PLUGIN_CIMPORTDLG_H

#include "plugin/CFileNameDlg.h"

class CImportDlg : public CFileNameDlg
{
public:
    enum
    {
        IDD = IDD_IMPORT
    };

    explicit CImportDlg(CWnd* parent = nullptr);

    // Whether the joints and animations box was ticked when OK was pressed.
    bool GetJoints() const { return m_joints; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

    bool m_joints = false;
};

#endif
