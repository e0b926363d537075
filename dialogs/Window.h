// A dialog window of our dialog manager: its controls with their texts, the focus, and the user's
// actions on them turned into the messages a dialog procedure receives.
#ifndef VORNICK_DIALOGS_WINDOW_H
#define VORNICK_DIALOGS_WINDOW_H

#include "dialogs/Export.h"
#include "dialogs/Module.h"

#include <string>
#include <string_view>
#include <vector>

namespace dialogs
{

using DialogProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A rectangle in pixels on our screen.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Control
{
    int id;
    std::string className;
    std::uint32_t style;
    std::string text;
    Rect rect;            // relative to the dialog
    Rect units;           // the template's place for it, in dialog units
    bool checked = false; // a check box's tick; it comes up unticked

    DIALOGS_API bool IsEdit() const;
    DIALOGS_API bool IsGroupBox() const;
    // A push button, default or not: the only controls that a click or Enter presses.
    DIALOGS_API bool IsPushButton() const;
    // An automatic check box: a click or Space ticks or unticks it, then tells the dialog.
    DIALOGS_API bool IsAutoCheckBox() const;
    bool TakesFocus() const { return (style & WS_TABSTOP) != 0; }
};

class DIALOGS_API CWindow
{
public:
    CWindow(const DialogTemplate& dialog, HWND owner, DialogProc procedure);
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    const std::string& Caption() const { return m_caption; }
    const std::vector<Control>& Controls() const { return m_controls; }
    const Control* Find(int id) const;
    // The control that has the keyboard focus, or null.
    const Control* Focus() const;
    Rect GetRect() const { return m_rect; }
    // The template's size, in dialog units.
    Rect Units() const { return m_units; }
    void MoveTo(int left, int top);
    HWND Owner() const { return m_owner; }
    bool Ended() const { return m_ended; }
    int Result() const { return m_result; }

    void* UserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }

    // What a user does. Each returns false when there is no such control or it cannot take the
    // action (text goes into edit boxes only); nothing happens then. A click presses a push
    // button, toggles an automatic check box, and does nothing to other controls but move the
    // focus to one that takes it.
    bool Type(int id, std::string_view text);
    bool Click(int id);
    // Space presses the focused push button or toggles the focused check box; false when the
    // focus is on neither.
    bool PressSpace();
    // Enter presses the focused push button, else the default button, else OK.
    void PressEnter();
    void PressEscape();
    // Moves the focus to the next control that takes it, in template order, wrapping round.
    void PressTab();
    void ClickClose();

    // Calls the dialog procedure; unhandled WM_CLOSE becomes Cancel, as the system does it.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    void End(int result);
    bool SetText(int id, std::string_view text);
    // Ticks or unticks a check box without telling the dialog, as the program sets it; false
    // when `id` is no check box.
    bool SetCheck(int id, bool checked);
    // Gives the focus to the first control that takes it.
    void FocusFirst();

private:
    Control* FindControl(int id);
    void Command(int id);
    // What a click or Space does to a control that has been given the focus.
    void Press(Control& control);

    std::string m_caption;
    std::vector<Control> m_controls;
    Rect m_rect;
    Rect m_units;
    HWND m_owner;
    DialogProc m_procedure;
    void* m_userData = nullptr;
    int m_focus = -1; // index into m_controls
    bool m_ended = false;
    int m_result = 0;
};

// Our screen, and how dialog units become pixels with the dialogs' 8-point font.
DIALOGS_API Rect ScreenRect();
DIALOGS_API Rect DialogUnitsToPixels(int x, int y, int width, int height);

} // namespace dialogs

#endif
