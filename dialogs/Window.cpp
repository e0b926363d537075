/*
 * Keeps a dialog in memory and imitates how it reacts to the user. The constructor copies the
 * controls from a template; clicks and keys then change the focus and the ticks and reach the
 * dialog procedure through Command and Send as WM_COMMAND or WM_CLOSE. The window does not close
 * by itself: the procedure or the front end calls End, after which Type and Click are refused and
 * user actions send no more messages. The focus is an index into m_controls, negative when there
 * is none.
 */
#include "dialogs/Window.h"

#include <strings.h>

namespace dialogs
{

namespace
{

// Average character width and height of 8-point MS Sans Serif at 96 dots per inch: a dialog unit
// is a quarter of the one across and an eighth of the other.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

bool SameClass(const std::string& className, const char* name)
{
    return strcasecmp(className.c_str(), name) == 0;
}

// Packs the values as WM_COMMAND expects: code 1 and id 5 give 0x10005. The mask keeps a negative
// id such as -1 from spilling into the code.
WPARAM CommandParam(int id, UINT code)
{
    return (static_cast<WPARAM>(code) << 16) | (static_cast<WPARAM>(id) & 0xFFFF);
}

} // namespace

// A fixed size, so that placement does not depend on the machine.
Rect ScreenRect()
{
    return Rect{0, 0, kScreenWidth, kScreenHeight};
}

// Multiplies before dividing to lose less: a height of 14 units gives 14 * 13 / 8 = 22 pixels.
// Sizes are scaled apart from the origin, so equal widths stay equal wherever a control sits.
Rect DialogUnitsToPixels(int x, int y, int width, int height)
{
    const int left = x * kBaseUnitX / 4;
    const int top = y * kBaseUnitY / 8;
    return Rect{left, top, left + width * kBaseUnitX / 4, top + height * kBaseUnitY / 8};
}

bool Control::IsEdit() const
{
    return SameClass(className, "Edit");
}

// The button types are numbers within the masked bits, not separate flags, so the masked value is
// compared as a whole.
bool Control::IsGroupBox() const
{
    return SameClass(className, "Button") && (style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Control::IsPushButton() const
{
    const std::uint32_t kind = style & BS_TYPEMASK;
    return SameClass(className, "Button") && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

CWindow::CWindow(const DialogTemplate& dialog, HWND owner, DialogProc procedure)
    : m_caption(dialog.caption),
      m_rect(DialogUnitsToPixels(dialog.x, dialog.y, dialog.width, dialog.height)),
      m_units{0, 0, dialog.width, dialog.height}, m_owner(owner), m_procedure(procedure)
{
    m_controls.reserve(dialog.controls.size());
    for (const ControlTemplate& control : dialog.controls)
        m_controls.push_back(Control{
            control.id, std::string(control.className), control.style, std::string(control.text),
            DialogUnitsToPixels(control.x, control.y, control.width, control.height),
            Rect{control.x, control.y, control.x + control.width, control.y + control.height}});
}

// If ids repeat, the first control in the template's order is found.
const Control* CWindow::Find(int id) const
{
    for (const Control& control : m_controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

// Casting const away is sound because this method is not const, so the window itself is not
// either.
Control* CWindow::FindControl(int id)
{
    return const_cast<Control*>(static_cast<const CWindow*>(this)->Find(id));
}

const Control* CWindow::Focus() const
{
    return m_focus < 0 ? nullptr : &m_controls[static_cast<std::size_t>(m_focus)];
}

void CWindow::MoveTo(int left, int top)
{
    m_rect = Rect{left, top, left + m_rect.Width(), top + m_rect.Height()};
}

// Replaces the whole text and sends no message; the procedure sees the new text when it next reads
// the control.
bool CWindow::Type(int id, std::string_view text)
{
    Control* control = FindControl(id);
    if (m_ended || !control || !control->IsEdit())
        return false;
    m_focus = static_cast<int>(control - m_controls.data());
    control->text = text;
    return true;
}

bool Control::IsAutoCheckBox() const
{
    return SameClass(className, "Button") && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}

bool CWindow::Click(int id)
{
    Control* control = FindControl(id);
    if (m_ended || !control)
        return false;
    // The focus moves before the press, so the procedure already finds it on the clicked control.
    if (control->TakesFocus())
        m_focus = static_cast<int>(control - m_controls.data());
    Press(*control);
    return true;
}

bool CWindow::PressSpace()
{
    if (m_ended || m_focus < 0)
        return false;
    Control& control = m_controls[static_cast<std::size_t>(m_focus)];
    if (!control.IsPushButton() && !control.IsAutoCheckBox())
        return false;
    Press(control);
    return true;
}

void CWindow::Press(Control& control)
{
    // Toggled before the command is sent, so the procedure reads the new state.
    if (control.IsAutoCheckBox())
        control.checked = !control.checked;
    if (control.IsPushButton() || control.IsAutoCheckBox())
        Command(control.id);
}

// A focused push button wins, then the first default button, then IDOK even if no control has that
// id. A focused check box does not catch Enter.
void CWindow::PressEnter()
{
    const Control* focus = Focus();
    if (focus && focus->IsPushButton())
    {
        Command(focus->id);
        return;
    }
    for (const Control& control : m_controls)
        if (control.IsPushButton() && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        {
            Command(control.id);
            return;
        }
    Command(IDOK);
}

// Just asks: the dialog stays open unless the procedure calls End in answer.
void CWindow::PressEscape()
{
    Command(IDCANCEL);
}

void CWindow::PressTab()
{
    const int count = static_cast<int>(m_controls.size());
    for (int step = 1; step <= count; ++step)
    {
        // Without focus the search starts at control 0; from the last of three, (2 + 1 + 3) % 3
        // wraps to 0. The last step comes back to the current control, and with no controls the
        // loop never divides by zero.
        const int next = ((m_focus < 0 ? -1 : m_focus) + step + count) % count;
        if (m_controls[static_cast<std::size_t>(next)].TakesFocus())
        {
            m_focus = next;
            return;
        }
    }
}

void CWindow::ClickClose()
{
    if (!m_ended)
        Send(WM_CLOSE, 0, 0);
}

void CWindow::Command(int id)
{
    if (!m_ended)
        Send(WM_COMMAND, CommandParam(id, BN_CLICKED), 0);
}

LRESULT CWindow::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT handled = m_procedure ? m_procedure(this, message, wParam, lParam) : 0;
    // An unhandled close becomes a cancel, as in a Windows dialog. m_ended is tested again because
    // the procedure may have called End and still returned 0.
    if (!handled && message == WM_CLOSE && !m_ended)
        Command(IDCANCEL);
    return handled;
}

// Sets the state and nothing more; the front end's loop sees it through Ended. A second call
// replaces the result.
void CWindow::End(int result)
{
    m_ended = true;
    m_result = result;
}

bool CWindow::SetText(int id, std::string_view text)
{
    Control* control = FindControl(id);
    if (!control)
        return false;
    control->text = text;
    return true;
}

// Unlike Click, this sends no command and leaves the focus alone, so a procedure can set a box
// without being called again.
bool CWindow::SetCheck(int id, bool checked)
{
    Control* control = FindControl(id);
    if (!control || !control->IsAutoCheckBox())
        return false;
    control->checked = checked;
    return true;
}

void CWindow::FocusFirst()
{
    // Cleared first so that the search begins at control 0; if no control takes the focus, it
    // stays at none.
    m_focus = -1;
    PressTab();
}

} // namespace dialogs
