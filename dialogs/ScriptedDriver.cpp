#include "dialogs/ScriptedDriver.h"

namespace dialogs
{

ScriptedDriver& ScriptedDriver::Add(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDriver& ScriptedDriver::Type(int controlId, std::string text)
{
    return Add(Step{Step::type, controlId, std::move(text), {}});
}

ScriptedDriver& ScriptedDriver::Click(int controlId)
{
    return Add(Step{Step::click, controlId, {}, {}});
}

ScriptedDriver& ScriptedDriver::Check(int controlId, bool checked)
{
    return Add(Step{Step::check, controlId, {}, {}, checked});
}

ScriptedDriver& ScriptedDriver::PressEnter()
{
    return Add(Step{Step::enter, 0, {}, {}});
}

ScriptedDriver& ScriptedDriver::PressEscape()
{
    return Add(Step{Step::escape, 0, {}, {}});
}

ScriptedDriver& ScriptedDriver::PressTab()
{
    return Add(Step{Step::tab, 0, {}, {}});
}

ScriptedDriver& ScriptedDriver::ClickClose()
{
    return Add(Step{Step::close, 0, {}, {}});
}

ScriptedDriver& ScriptedDriver::Inspect(std::function<void(const Window&)> look)
{
    return Add(Step{Step::inspect, 0, {}, std::move(look)});
}

ScriptedDriver& ScriptedDriver::ChooseFile(std::string name)
{
    return Add(Step{Step::chooseFile, 0, std::move(name), {}});
}

ScriptedDriver& ScriptedDriver::CancelFileDialog()
{
    return Add(Step{Step::cancelFile, 0, {}, {}});
}

void ScriptedDriver::RunDialog(Window& dialog)
{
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

    while (!dialog.Ended())
    {
        if (m_next == m_steps.size())
        {
            m_problems.push_back("the script ended while the dialog \"" + dialog.Caption() +
                                 "\" was open; Esc was pressed");
            dialog.PressEscape();
            if (!dialog.Ended())
                dialog.End(IDCANCEL);
            return;
        }
        // Copied: a step may open a file dialog that plays further steps of the list.
        const Step step = m_steps[m_next++];
        Play(step, dialog);
    }
}

void ScriptedDriver::Play(const Step& step, Window& dialog)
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
    case Step::chooseFile:
    case Step::cancelFile:
        m_problems.push_back("a file-dialog step came while no file dialog was open" + where);
        break;
    }
}

void ScriptedDriver::SetCheck(const Step& step, Window& dialog, const std::string& where)
{
    const Control* control = dialog.Find(step.id);
    if (!control || !control->IsAutoCheckBox())
    {
        m_problems.push_back("no check box " + std::to_string(step.id) + where +
                             "; Esc was pressed");
        dialog.PressEscape();
        return;
    }
    if (control->checked != step.checked)
        dialog.Click(step.id);
}

std::optional<std::string> ScriptedDriver::AskFileName(const OpenFileRequest& request)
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

void ScriptedDriver::ShowMessage(HWND owner, std::string_view caption, std::string_view text)
{
    (void)owner;
    m_messages.push_back(Message{std::string(caption), std::string(text)});
}

} // namespace dialogs
