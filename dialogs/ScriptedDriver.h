// A front end that plays a script of user actions on the dialogs of its thread and keeps what it
// saw: every dialog as it came up, every file-dialog request and every message box, questions
// included.
#ifndef VORNICK_DIALOGS_SCRIPTEDDRIVER_H
#define VORNICK_DIALOGS_SCRIPTEDDRIVER_H

#include "dialogs/Export.h"
#include "dialogs/FrontEnd.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dialogs
{

class DIALOGS_API CScriptedDriver : public CFrontEnd
{
public:
    struct Message
    {
        std::string caption;
        std::string text;
    };

    // A dialog at the moment it came up, after its initialisation.
    struct ShownDialog
    {
        std::string caption;
        Rect rect;
        int focusId = 0;                                // 0 when no control has the focus
        std::vector<std::pair<int, std::string>> texts; // each control's id and text
        std::vector<int> ticked;                        // the check boxes that came up ticked
    };

    // Steps for a dialog, played in order.
    CScriptedDriver& Type(int controlId, std::string text);
    CScriptedDriver& Click(int controlId);
    // Clicks the check box when it is not yet as `checked` asks. A dialog without that check box
    // is a problem, and Esc is pressed: it must not go on as if the box had been set.
    CScriptedDriver& Check(int controlId, bool checked = true);
    CScriptedDriver& PressEnter();
    CScriptedDriver& PressEscape();
    CScriptedDriver& PressTab();
    CScriptedDriver& ClickClose();
    // Looks at the open dialog without changing it.
    CScriptedDriver& Inspect(std::function<void(const CWindow&)> look);
    // Steps for the file-open or save dialog.
    CScriptedDriver& ChooseFile(std::string name);
    CScriptedDriver& CancelFileDialog();
    // The answer to a Yes/No box. Another step where a question is asked is a problem: the box
    // is answered No and that step is kept for what comes next.
    CScriptedDriver& Answer(bool yes);

    const std::vector<Message>& Messages() const { return m_messages; }
    const std::vector<ShownDialog>& Shown() const { return m_shown; }
    const std::vector<OpenFileRequest>& FileRequests() const { return m_fileRequests; }
    // Steps that could not be played, in words; a script that ran out while a dialog was open
    // is one (the driver then pressed Esc).
    const std::vector<std::string>& Problems() const { return m_problems; }
    bool AllStepsPlayed() const { return m_next == m_steps.size(); }

    void RunDialog(CWindow& dialog) override;
    std::optional<std::string> AskFileName(const OpenFileRequest& request) override;
    void ShowMessage(HWND owner, std::string_view caption, std::string_view text) override;
    bool AskYesNo(HWND owner, std::string_view caption, std::string_view text) override;

private:
    struct Step
    {
        enum Kind
        {
            type,
            click,
            check,
            enter,
            escape,
            tab,
            close,
            inspect,
            chooseFile,
            cancelFile,
            answer,
        };
        Kind kind;
        int id = 0;
        std::string text;
        std::function<void(const CWindow&)> look;
        bool checked = false;
    };

    CScriptedDriver& Add(Step step);
    void Play(const Step& step, CWindow& dialog);
    void SetCheck(const Step& step, CWindow& dialog, const std::string& where);

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::vector<Message> m_messages;
    std::vector<ShownDialog> m_shown;
    std::vector<OpenFileRequest> m_fileRequests;
    std::vector<std::string> m_problems;
};

} // namespace dialogs

#endif
