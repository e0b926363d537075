// Who answers the dialogs of a thread: a scripted driver that a host or a test installs, or the
// terminal when the process has one. Without either, no dialog can come up.
#ifndef VORNICK_DIALOGS_FRONTEND_H
#define VORNICK_DIALOGS_FRONTEND_H

#include "dialogs/Export.h"
#include "dialogs/Window.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs
{

struct FileFilter
{
    std::string description;
    std::string pattern;
};

// What the file dialog is asked to show: the file-open dialog, or with `save` the save dialog.
struct OpenFileRequest
{
    HWND owner = nullptr;
    bool save = false;
    std::vector<FileFilter> filters;
    int filterIndex = 1; // counted from 1, as the system counts it
    std::string defaultExt;
    std::string initialName;
    DWORD flags = 0;
};

class DIALOGS_API CFrontEnd
{
public:
    virtual ~CFrontEnd();

    // Lets the user work the dialog until it has ended.
    virtual void RunDialog(CWindow& dialog) = 0;
    // The name the user gives in the file-open dialog, or nothing when the user cancels. Asked
    // again after a name that the dialog refused.
    virtual std::optional<std::string> AskFileName(const OpenFileRequest& request) = 0;
    // Shows a message box and returns when the user has closed it with OK.
    virtual void ShowMessage(HWND owner, std::string_view caption, std::string_view text) = 0;
    // Shows a message box with Yes and No; true when the user answered Yes.
    virtual bool AskYesNo(HWND owner, std::string_view caption, std::string_view text) = 0;
};

// Installs `frontEnd` for the calling thread; the result is the one it replaces.
DIALOGS_API CFrontEnd* InstallFrontEnd(CFrontEnd* frontEnd);
// The calling thread's installed front end, else the terminal when stdin and stdout are
// terminals, else null.
DIALOGS_API CFrontEnd* ActiveFrontEnd();

// Whether the calling thread may fall back on the terminal; hosts and tests that must never wait
// for a keyboard turn it off.
DIALOGS_API void SetTerminalAllowed(bool allowed);

// Installs a front end for one scope of the calling thread.
class CScopedFrontEnd
{
public:
    explicit CScopedFrontEnd(CFrontEnd& frontEnd) : m_previous(InstallFrontEnd(&frontEnd)) {}
    ~CScopedFrontEnd() { InstallFrontEnd(m_previous); }
    CScopedFrontEnd(const CScopedFrontEnd&) = delete;
    CScopedFrontEnd& operator=(const CScopedFrontEnd&) = delete;

private:
    CFrontEnd* m_previous;
};

} // namespace dialogs

#endif
