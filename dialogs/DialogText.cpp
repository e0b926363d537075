/*
 * Paints a dialog into a grid of characters. DrawDialog converts dialog units to cells, puts the
 * outer frame on a Canvas and then paints the controls in their stored order, so a later one
 * overwrites an earlier one where they meet. Canvas clips what falls outside the grid, which lets
 * the callers pass positions unchecked.
 */
#include "dialogs/DialogText.h"

#include <algorithm>

namespace dialogs
{

namespace
{

// Dialog units per column and per line: a character cell of the 8-point font.
constexpr int kUnitsPerColumn = 4;
constexpr int kUnitsPerLine = 8;

// Rounds to the nearest column, a half going up: 5 units give 7 / 4 = 1 and 6 units give 8 / 4 =
// 2.
int Column(int x)
{
    return (x + kUnitsPerColumn / 2) / kUnitsPerColumn;
}

int Line(int y)
{
    return (y + kUnitsPerLine / 2) / kUnitsPerLine;
}

class Canvas
{
public:
    Canvas(int columns, int lines)
        : m_lines(static_cast<std::size_t>(std::max(lines, 1)),
                  std::string(static_cast<std::size_t>(std::max(columns, 1)), ' '))
    {
    }

    void Put(int line, int column, const std::string& text)
    {
        if (line < 0 || line >= static_cast<int>(m_lines.size()))
            return;
        std::string& row = m_lines[static_cast<std::size_t>(line)];
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            const int at = column + static_cast<int>(i);
            if (at >= 0 && at < static_cast<int>(row.size()))
                row[static_cast<std::size_t>(at)] = text[i];
        }
    }

    void Frame(int top, int left, int bottom, int right, const std::string& title)
    {
        // At least the two corners, so that the count of dashes below cannot go negative.
        const int width = std::max(right - left + 1, 2);
        std::string edge = "+" + std::string(static_cast<std::size_t>(width - 2), '-') + "+";
        Put(bottom, left, edge);
        // The bottom edge is already drawn and stays plain. With width 10 the title "Open" turns
        // "+--------+" into "+- Open -+"; a title too long for the edge is cut at the width below
        // and takes the right corner with it.
        if (!title.empty())
            edge.replace(2, std::min(title.size() + 2, edge.size() - 3), " " + title + " ");
        Put(top, left, edge.substr(0, static_cast<std::size_t>(width)));
        for (int line = top + 1; line < bottom; ++line)
        {
            Put(line, left, "|");
            Put(line, left + width - 1, "|");
        }
    }

    std::vector<std::string> Lines() && { return std::move(m_lines); }

private:
    std::vector<std::string> m_lines;
};

// `text` fitted between brackets in `width` columns; a long text shows its end.
std::string Boxed(const std::string& text, int width, bool centred)
{
    // For width 10 there are 8 places inside: "C:/maps/a.abc" becomes "[...a.abc]". With three
    // places or fewer there is no room for the dots, and the start of the text is shown instead.
    const auto inner = static_cast<std::size_t>(std::max(width - 2, 1));
    std::string shown = text;
    if (shown.size() > inner)
        shown =
            inner > 3 ? "..." + shown.substr(shown.size() - (inner - 3)) : shown.substr(0, inner);
    const std::size_t space = inner - shown.size();
    // An odd space left over goes to the right: "OK" in 7 places gets 2 before and 3 after.
    const std::size_t before = centred ? space / 2 : 0;
    return "[" + std::string(before, ' ') + shown + std::string(space - before, ' ') + "]";
}

} // namespace

std::string ShownText(const std::string& text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The character after the '&' is copied without being looked at, which makes "&&" one '&'.
        // A lone '&' at the end has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

std::vector<std::string> DrawDialog(const CWindow& dialog)
{
    const int columns = Column(dialog.Units().Width());
    const int lines = Line(dialog.Units().Height());
    // One column and one line of frame round the client area.
    Canvas canvas(columns + 2, lines + 2);
    canvas.Frame(0, 0, lines + 1, columns + 1, dialog.Caption());
    canvas.Put(0, columns - 3, "[X]");
    for (const Control& control : dialog.Controls())
    {
        const Rect& at = control.units;
        // The 1 steps over the frame. The right edge goes without it because it names the last
        // column covered: units 7 to 57 give columns 3 to 14.
        const int left = Column(at.left) + 1;
        const int right = Column(at.right);
        const int middle = Line((at.top + at.bottom) / 2) + 1;
        if (control.IsGroupBox())
            canvas.Frame(Line(at.top) + 1, left, Line(at.bottom), right, ShownText(control.text));
        else if (control.IsEdit())
            canvas.Put(middle, left, Boxed(control.text, right - left + 1, false));
        else if (control.IsPushButton())
            canvas.Put(middle, left, Boxed(ShownText(control.text), right - left + 1, true));
        else if (control.IsAutoCheckBox())
            canvas.Put(middle, left, (control.checked ? "[x] " : "[ ] ") + ShownText(control.text));
        else
            canvas.Put(middle, left, ShownText(control.text));
    }
    return std::move(canvas).Lines();
}

} // namespace dialogs
