// The dialog that asks where to write the exported model: the file-name dialog, whose ">>" opens
// a save dialog.
#ifndef VORNICK_PLUGIN_EXPORT_CEXPORTDLG_H
#define VORNICK_PLUGIN_EXPORT_CEXPORTDLG_H

#include "plugin/CFileNameDlg.h"
#include "plugin/export/resource.h"

class CExportDlg : public CFileNameDlg
{
public:
    enum
    {
        IDD = IDD_EXPORT
    };

    explicit CExportDlg(CWnd* parent = nullptr);
};

#endif
