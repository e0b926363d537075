/*
 * Queues user actions through chained calls and replays them later, as the program brings up
 * dialogs, file dialogs and questions. One cursor, m_next, runs through the single list of steps
 * and is shared by RunDialog, AskFileName and AskYesNo, so steps must be queued in the order in
 * which the program will need them. Message boxes are recorded but take no step. A step that does
 * not fit is noted in m_problems rather than thrown, and playback goes on.
 */
#include "dialogs/ScriptedDriver.h"

namespace dialogs
{

CScriptedDriver& CScriptedDriver::Add(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

CScriptedDriver& CScriptedDriver::Type(int controlId, std::string text)
{
    return Add(Step{Step::type, controlId, std::move(text), {}});
}

CScriptedDriver& CScriptedDriver::Click(int controlId)
{
    return Add(Step{Step::click, controlId, {}, {}});
}

CScriptedDriver& CScriptedDriver::Check(int controlId, bool checked)
{
    return Add(Step{Step::check, controlId, {}, {}, checked});
}

CScriptedDriver& CScriptedDriver::PressEnter()
{
    return Add(Step{Step::enter, 0, {}, {}});
}

CScriptedDriver& CScriptedDriver::PressEscape()
{
    return Add(Step{Step::escape, 0, {}, {}});
}

CScriptedDriver& CScriptedDriver::PressTab()
{
    return Add(Step{Step::tab, 0, {}, {}});
}

CScriptedDriver& CScriptedDriver::ClickClose()
{
    return Add(Step{Step::close, 0, {}, {}});
}

CScriptedDriver& CScriptedDriver::Inspect(std::function<void(const CWindow&)> look)
{
    return Add(Step{Step::inspect, 0, {}, std::move(look)});
}

CScriptedDriver& CScriptedDriver::ChooseFile(std::string name)
{
    return Add(Step{Step::chooseFile, 0, std::move(name), {}});
}

CScriptedDriver& CScriptedDriver::CancelFileDialog()
{
    return Add(Step{Step::cancelFile, 0, {}, {}});
}

CScriptedDriver& CScriptedDriver::Answer(bool yes)
{
    // The answer travels in `checked`, the field that check-box steps use too; AskYesNo returns it
    // unchanged.
    return Add(Step{Step::answer, 0, {}, {}, yes});
}

void CScriptedDriver::RunDialog(CWindow& dialog)
{
    // Recorded before the first step plays, so it holds the dialog's initial texts and ticks, not
    // what the script makes of them.
    ShownDialog shown{dialog.Caption(), dialog.GetRect(), 0, {}, {}};
    if (const Control* focus = dialog.Focus())
        shown.focusId = focus->id;
    for (const Control& control : dialog.Controls())
    {
        shown.texts.emplace_back(control.id, control.text);
        if (control.checked)
            shown.ticked.push_back(control.id);
    }
    m_shown.push_back(std::move(shown));

    // Steps left over when the dialog ends stay in the list for whatever comes up next.
    while (!dialog.Ended())
    {
        if (m_next == m_steps.size())
        {
            m_problems.push_back("the script ended while the dialog \"" + dialog.Caption() +
                                 "\" was open; Esc was pressed");
            // The dialog may stay open after Esc, and no step is left to end it, so End then
            // forces it to finish as cancelled.
            dialog.PressEscape();
            if (!dialog.Ended())
                dialog.End(IDCANCEL);
            return;
        }
        // Copied: a step may open a file dialog that plays further steps of the list.
        const Step step = m_steps[m_next++];
        // m_next is already past this step, so a question raised while it plays reads the one
        // after it: with Click(5) followed by Answer(true), the click's question finds the answer
        // waiting.
        Play(step, dialog);
    }
}

void CScriptedDriver::Play(const Step& step, CWindow& dialog)
{
    const std::string where = " in the dialog \"" + dialog.Caption() + "\"";
    switch (step.kind)
    {
    case Step::type:
        if (!dialog.Type(step.id, step.text))
            m_problems.push_back("no edit box " + std::to_string(step.id) + where);
        break;
    case Step::click:
        if (!dialog.Click(step.id))
            m_problems.push_back("no control " + std::to_string(step.id) + " to click" + where);
        break;
    case Step::check:
        SetCheck(step, dialog, where);
        break;
    case Step::enter:
        dialog.PressEnter();
        break;
    case Step::escape:
        dialog.PressEscape();
        break;
    case Step::tab:
        dialog.PressTab();
        break;
    case Step::close:
        dialog.ClickClose();
        break;
    case Step::inspect:
        step.look(dialog);
        break;
    // AskFileName takes these kinds when a file dialog is open. Here the step is used up and the
    // dialog is left untouched.
    case Step::chooseFile:
    case Step::cancelFile:
        m_problems.push_back("a file-dialog step came while no file dialog was open" + where);
        break;
    case Step::answer:
        m_problems.push_back("an answer came while no question was asked" + where);
        break;
    }
}

void CScriptedDriver::SetCheck(const Step& step, CWindow& dialog, const std::string& where)
{
    const Control* control = dialog.Find(step.id);
    if (!control || !control->IsAutoCheckBox())
    {
        m_problems.push_back("no check box " + std::to_string(step.id) + where +
                             "; Esc was pressed");
        dialog.PressEscape();
        return;
    }
    // A click toggles, so it is sent only on a difference: asking for a tick on a ticked box does
    // nothing, and the dialog procedure hears nothing of it.
    if (control->checked != step.checked)
        dialog.Click(step.id);
}

// Takes one step per call, whatever its kind, so a mismatched step is lost to the dialog that
// follows. When a refused name makes the dialog ask again, the script needs a further step for the
// second call.
std::optional<std::string> CScriptedDriver::AskFileName(const OpenFileRequest& request)
{
    m_fileRequests.push_back(request);
    if (m_next == m_steps.size())
    {
        m_problems.push_back("the script ended while the file dialog was open; it was cancelled");
        return std::nullopt;
    }
    const Step& step = m_steps[m_next++];
    if (step.kind == Step::chooseFile)
        return step.text;
    if (step.kind != Step::cancelFile)
        m_problems.push_back("a dialog step came while the file dialog was open; it was cancelled");
    return std::nullopt;
}

void CScriptedDriver::ShowMessage(HWND owner, std::string_view caption, std::string_view text)
{
    (void)owner;
    m_messages.push_back(Message{std::string(caption), std::string(text)});
}

bool CScriptedDriver::AskYesNo(HWND owner, std::string_view caption, std::string_view text)
{
    (void)owner;
    m_messages.push_back(Message{std::string(caption), std::string(text)});
    // The kind is checked before m_next moves, so a step that is no answer remains for the dialog
    // or file dialog it was meant for.
    if (m_next == m_steps.size() || m_steps[m_next].kind != Step::answer)
    {
        m_problems.push_back("the question \"" + std::string(text) +
                             "\" came without an answer in the script; it was answered No");
        return false;
    }
    return m_steps[m_next++].checked;
}

} // namespace dialogs
