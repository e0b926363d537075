// A front end on a terminal, line by line: the dialog is drawn as text, and each line the user
// enters is an action on it. A line of text is typed into the edit box and confirmed with Enter;
// an empty line confirms the box as it is; ":" and a button's text presses that button (">>" alone
// does too); ":" and the first word of a check box's text toggles that box, and so does a line of
// one space while the box has the focus; ":close" is the close box, ":tab" the Tab key; the end of
// input is Esc.
#ifndef VORNICK_DIALOGS_TERMINALFRONTEND_H
#define VORNICK_DIALOGS_TERMINALFRONTEND_H

#include "dialogs/Export.h"
#include "dialogs/FrontEnd.h"

#include <cstdio>
#include <optional>
#include <string>

namespace dialogs
{

class DIALOGS_API CTerminalFrontEnd : public CFrontEnd
{
public:
    CTerminalFrontEnd(std::FILE* in, std::FILE* out) : m_in(in), m_out(out) {}

    void RunDialog(CWindow& dialog) override;
    // Lists the files of the current folder that the first filter matches, then reads a name;
    // an empty line or the end of input cancels.
    std::optional<std::string> AskFileName(const OpenFileRequest& request) override;
    void ShowMessage(HWND owner, std::string_view caption, std::string_view text) override;
    // "y" or "yes", in either case, is Yes; any other line or the end of input is No.
    bool AskYesNo(HWND owner, std::string_view caption, std::string_view text) override;

private:
    std::optional<std::string> ReadLine();
    void Draw(const CWindow& dialog);
    void Act(CWindow& dialog, const std::string& line);

    std::FILE* m_in;
    std::FILE* m_out;
};

} // namespace dialogs

#endif
