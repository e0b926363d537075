/*
 * Turns lines read from one stream into actions on a dialog drawn as text on another. RunDialog
 * repeats a cycle until the dialog has ended: Draw prints it with the commands it offers, ReadLine
 * fetches a line, and Act translates that line into clicks, typing or keys. The lookup helpers
 * match a command against the same texts that Draw prints, so what the user reads is what can be
 * entered. File names, messages and questions bypass the drawing and use ReadLine directly, where
 * the end of input counts as a refusal or, for a message, as having read it.
 */
#include "dialogs/TerminalFrontEnd.h"

#include "dialogs/DialogText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fnmatch.h>
#include <strings.h>
#include <system_error>
#include <vector>

namespace dialogs
{

namespace
{

constexpr std::size_t kMostFilesListed = 20;

const Control* FirstEdit(const CWindow& dialog)
{
    for (const Control& control : dialog.Controls())
        if (control.IsEdit())
            return &control;
    return nullptr;
}

// Compares the text as ShownText gives it, which is also what Draw lists, without regard to case.
// If two buttons share a text, the first in the dialog's control order is found.
const Control* ButtonNamed(const CWindow& dialog, const std::string& name)
{
    for (const Control& control : dialog.Controls())
        if (control.IsPushButton() &&
            strcasecmp(ShownText(control.text).c_str(), name.c_str()) == 0)
            return &control;
    return nullptr;
}

// The first word of a check box's text, in small letters: what toggles it after ":".
std::string CheckBoxCommand(const Control& control)
{
    std::string word = ShownText(control.text);
    // Without a space, find returns npos and substr keeps the whole text; "Read only" becomes
    // "read".
    word = word.substr(0, word.find(' '));
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

const Control* CheckBoxNamed(const CWindow& dialog, const std::string& name)
{
    for (const Control& control : dialog.Controls())
        if (control.IsAutoCheckBox() &&
            strcasecmp(CheckBoxCommand(control).c_str(), name.c_str()) == 0)
            return &control;
    return nullptr;
}

// The names in the current folder that one of the filter's patterns ("*.ABC;*.LTB") matches,
// letters of either case alike.
std::vector<std::string> MatchingFiles(const std::string& patterns)
{
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error))
    {
        const std::string name = entry.path().filename().string();
        std::size_t start = 0;
        // For "*.ABC;*.LTB", 11 characters long, the first pass takes 0 to 5 and the second 6 to
        // 11; start then becomes 12 and the loop ends. The min turns a missing semicolon into the
        // end of the text.
        while (start <= patterns.size())
        {
            const std::size_t end = std::min(patterns.find(';', start), patterns.size());
            const std::string pattern = patterns.substr(start, end - start);
            if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            {
                names.push_back(name);
                // One match is enough; going on would list a name twice when two patterns fit it.
                break;
            }
            start = end + 1;
        }
    }
    // Directory iteration has no defined order, so sorting keeps the list stable between calls.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::optional<std::string> CTerminalFrontEnd::ReadLine()
{
    // Prompts end without a newline and could otherwise stay in the buffer while the user is
    // expected to answer.
    std::fflush(m_out);
    std::string line;
    int c = 0;
    // `c` is an int so that EOF stays distinct from every byte value.
    while ((c = std::fgetc(m_in)) != EOF && c != '\n')
        line += static_cast<char>(c);
    // Only an end of input with nothing before it yields no line; a last line that lacks its
    // newline is still returned. An empty line is a value of its own, which callers treat
    // differently from the end.
    if (c == EOF && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void CTerminalFrontEnd::Draw(const CWindow& dialog)
{
    std::fputc('\n', m_out);
    for (const std::string& line : DrawDialog(dialog))
        std::fprintf(m_out, "%s\n", line.c_str());
    std::string buttons;
    std::string boxes;
    for (const Control& control : dialog.Controls())
        if (control.IsPushButton())
            buttons += "  :" + ShownText(control.text);
        else if (control.IsAutoCheckBox())
            boxes += "  :" + CheckBoxCommand(control);
    if (!boxes.empty())
        boxes = "\nTick or untick:" + boxes + "  (or a line of one space on the focused box)";
    std::fprintf(
        m_out,
        "Type the text for the box and press Enter, or an empty line to confirm it as "
        "it is.\nButtons:%s  (\">>\" alone browses)   Keys: :tab  :close  Ctrl-D is Esc%s\n> ",
        buttons.c_str(), boxes.c_str());
}

void CTerminalFrontEnd::Act(CWindow& dialog, const std::string& line)
{
    const Control* edit = FirstEdit(dialog);
    if (line.empty())
    {
        // Clicking the edit box first takes the focus off a push button, which Enter would
        // otherwise press instead of the default button.
        if (edit)
            dialog.Click(edit->id);
        dialog.PressEnter();
        return;
    }
    const Control* focus = dialog.Focus();
    // Tested before the text case below, so a single space is typed as text whenever the focus is
    // not on a check box.
    if (line == " " && focus && focus->IsAutoCheckBox())
    {
        dialog.PressSpace();
        return;
    }
    if (line[0] == ':' || line == ">>")
    {
        // The line is not empty here, so line[0] exists. The words "tab" and "close" win over a
        // button or box of the same name, and a button wins over a check box.
        const std::string command = line[0] == ':' ? line.substr(1) : line;
        if (command == "tab")
            dialog.PressTab();
        else if (command == "close")
            dialog.ClickClose();
        else if (const Control* button = ButtonNamed(dialog, command))
            dialog.Click(button->id);
        else if (const Control* box = CheckBoxNamed(dialog, command))
            dialog.Click(box->id);
        else
            std::fprintf(m_out, "There is no button \"%s\" here.\n", command.c_str());
        return;
    }
    if (!edit)
    {
        std::fprintf(m_out, "This dialog has no box to type into.\n");
        return;
    }
    // The focused edit box gets the text, so :tab can choose among several; with the focus
    // elsewhere, the first one gets it.
    dialog.Type(focus && focus->IsEdit() ? focus->id : edit->id, line);
    dialog.PressEnter();
}

void CTerminalFrontEnd::RunDialog(CWindow& dialog)
{
    while (!dialog.Ended())
    {
        Draw(dialog);
        const std::optional<std::string> line = ReadLine();
        if (!line)
        {
            std::fputc('\n', m_out);
            // No more input can come, so the dialog must not be left open: if Esc does not end it,
            // End does, with IDCANCEL.
            dialog.PressEscape();
            if (!dialog.Ended())
                dialog.End(IDCANCEL);
            return;
        }
        Act(dialog, *line);
    }
}

std::optional<std::string> CTerminalFrontEnd::AskFileName(const OpenFileRequest& request)
{
    std::fprintf(m_out, "\n%s\n", request.save ? "Save As" : "Open");
    // filterIndex counts from 1, so 1 picks filters[0]. An index of 0 or one past the last filter
    // skips the listing, and the name is still asked for.
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < static_cast<int>(request.filters.size()))
    {
        const FileFilter& filter = request.filters[static_cast<std::size_t>(index)];
        const std::vector<std::string> names = MatchingFiles(filter.pattern);
        std::fprintf(m_out, "%s in this folder:%s\n", filter.description.c_str(),
                     names.empty() ? " none" : "");
        for (std::size_t i = 0; i < names.size() && i < kMostFilesListed; ++i)
            std::fprintf(m_out, "  %s\n", names[i].c_str());
        // With 23 matches, 20 names are printed and then "and 3 more".
        if (names.size() > kMostFilesListed)
            std::fprintf(m_out, "  and %zu more\n", names.size() - kMostFilesListed);
    }
    std::fprintf(m_out, "File name (an empty line cancels): ");
    std::optional<std::string> name = ReadLine();
    if (!name || name->empty())
        return std::nullopt;
    return name;
}

void CTerminalFrontEnd::ShowMessage(HWND owner, std::string_view caption, std::string_view text)
{
    (void)owner;
    // A string_view need not end in a zero byte, so each text is printed with its length as the
    // precision.
    std::fprintf(m_out, "\n%.*s\n%.*s\n[ OK ] press Enter ", static_cast<int>(caption.size()),
                 caption.data(), static_cast<int>(text.size()), text.data());
    ReadLine();
}

bool CTerminalFrontEnd::AskYesNo(HWND owner, std::string_view caption, std::string_view text)
{
    (void)owner;
    std::fprintf(m_out, "\n%.*s\n%.*s\n[ Yes ] [ No ] type y or n and press Enter ",
                 static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
                 text.data());
    const std::optional<std::string> line = ReadLine();
    return line && (strcasecmp(line->c_str(), "y") == 0 || strcasecmp(line->c_str(), "yes") == 0);
}

} // namespace dialogs
