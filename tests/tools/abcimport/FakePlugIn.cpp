// A plug-in module that is not the importer abcimport wants: its kind and title come from the
// build, so one source makes each of the wrong ones. With FAKE_DIALOG it has the right kind and
// title and runs its own dialog 2000, which imports nothing.
#include "host/PlugInInterface.h"

#ifdef FAKE_DIALOG
#include "dialogs/DialogManager.h"

extern const dialogs::Module g_moduleResources;
#endif

namespace
{

#ifdef FAKE_DIALOG
LRESULT EndOnButtons(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
        dialogs::EndDialog(window, static_cast<int>(wParam));
    return message == WM_COMMAND;
}
#endif

class CFakePlugIn final : public PlugInInterface
{
    PLUGIN_DELETING_DESTRUCTOR(CFakePlugIn)

public:
    int GetPlugInKind() override { return FAKE_KIND; }
    const char* GetPlugInTitle() override { return FAKE_TITLE; }
    int RunPlugIn(msModel*) override
    {
#ifdef FAKE_DIALOG
        dialogs::DialogBoxParam(&g_moduleResources, 2000, nullptr, &EndOnButtons, 0);
#endif
        return -1;
    }
};

} // namespace

PLUGIN_EXPORT PlugInInterface* CreatePlugIn()
{
    return new CFakePlugIn();
}
