#include "plugin/CAbcPlugIn.h"

#include "framework/AfxWin.h"
#include "import/RunImport.h"
#include "plugin/CImportDlg.h"
#include "plugin/HostJointFunctions.h"
#include "plugin/PlugInFailure.h"
#include "plugin/WarningBox.h"
#include "words/ImportRefusal.h"
#include "words/ImportWarnings.h"

#include <cstring>
#include <exception>
#include <string>

namespace
{

constexpr char kTitle[] = "LithTech ABC...";
static_assert(sizeof kTitle == 16);

} // namespace

CAbcPlugIn::CAbcPlugIn()
{
    std::memcpy(m_title, kTitle, sizeof kTitle);
}

int CAbcPlugIn::GetPlugInKind()
{
    return eTypeImport;
}

const char* CAbcPlugIn::GetPlugInTitle()
{
    return m_title;
}

int CAbcPlugIn::RunPlugIn(msModel* model)
{
    if (model == nullptr)
        return -1;
    AFX_MAINTAIN_STATE2 guard(AfxGetStaticModuleState());
    // The host knows nothing of our exceptions: every one ends here. The host model is as it was
    // unless the host's own library runs out of memory while the meshes are built, since our own
    // steps after the model is touched allocate nothing; the import tells that in its outcome.
    CString path;
    try
    {
        return Import(model, path);
    }
    catch (...)
    {
        ShowPlugInFailure(std::current_exception(), "import", path);
        return -1;
    }
}

int CAbcPlugIn::Import(msModel* model, CString& path)
{
    CImportDlg dialog;
    if (dialog.DoModal() != IDOK)
        return -1;
    path = dialog.GetFileName();
    if (path.GetLength() == 0)
        return -1;
    ImportOptions options;
    // The host model holds no animation without joints, so the child models' animations would be
    // read for nothing.
    options.childModels = dialog.GetJoints();
    msJointFunctions jointFunctions{};
    if (dialog.GetJoints())
    {
        jointFunctions = FindHostJointFunctions();
        options.joints = true;
        options.jointFunctions = &jointFunctions;
    }
    const ImportOutcome outcome = RunImport(ImportInput::Streamed(path.GetString()), options,
                                            {m_geometryModel, m_piecesModel}, model);
    if (!outcome.Imported())
    {
        AfxMessageBox(ImportMessage(outcome).c_str(), MB_OK, 0);
        return -1;
    }
    // Every warning in one box, so that a model with many is not a long row of boxes.
    const std::string warnings = WarningBoxText(ModellerWarningLines(outcome));
    if (!warnings.empty())
        AfxMessageBox(warnings.c_str(), MB_OK, 0);
    return 0;
}
