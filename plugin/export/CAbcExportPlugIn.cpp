#include "plugin/export/CAbcExportPlugIn.h"

#include "framework/AfxWin.h"
#include "plugin/PlugInFailure.h"
#include "plugin/WarningBox.h"
#include "plugin/export/CExportDlg.h"
#include "plugin/export/HostReadFunctions.h"
#include "plugin/export/ModuleExport.h"

#include <cstring>
#include <exception>
#include <string>

namespace
{

// The modeller lists it under File > Export with the same title as the importer under Import.
constexpr char kTitle[] = "LithTech ABC...";
static_assert(sizeof kTitle == 16);

} // namespace

CAbcExportPlugIn::CAbcExportPlugIn()
{
    std::memcpy(m_title, kTitle, sizeof kTitle);
}

int CAbcExportPlugIn::GetPlugInKind()
{
    return eTypeExport;
}

const char* CAbcExportPlugIn::GetPlugInTitle()
{
    return m_title;
}

int CAbcExportPlugIn::RunPlugIn(msModel* model)
{
    if (model == nullptr)
        return -1;
    AFX_MAINTAIN_STATE2 guard(AfxGetStaticModuleState());
    // The host knows nothing of our exceptions: every one ends here, as a refusal with its box.
    CString path;
    try
    {
        return Export(model, path);
    }
    catch (...)
    {
        ShowPlugInFailure(std::current_exception(), "export", path);
        return -1;
    }
}

int CAbcExportPlugIn::Export(msModel* model, CString& path)
{
    CExportDlg dialog;
    if (dialog.DoModal() != IDOK)
        return -1;
    path = dialog.GetFileName();
    // As in the import, OK on an empty box is taken as a change of mind: nothing to say.
    if (path.GetLength() == 0)
        return -1;
    const std::string name(path.Bytes());
    const ModuleExportOutcome outcome =
        ExportHostModel(model, name, AsksForLta(name), FindHostReadFunctions());
    if (!outcome.written)
    {
        const std::string text =
            outcome.refusal.empty() ? "The export of " + name + " failed." : outcome.refusal;
        AfxMessageBox(text.c_str(), MB_OK, 0);
        return -1;
    }
    const std::string warnings = WarningBoxText(outcome.warningLines);
    if (!warnings.empty())
        AfxMessageBox(warnings.c_str(), MB_OK, 0);
    return 0;
}
