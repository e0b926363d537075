// The terminal front end: lines of input as actions on the plug-in's dialog, the file dialog and
// the message box on a terminal, and the dialog drawn as text.
#include "dialogs/TerminalFrontEnd.h"
#include "dialogs/DialogManager.h"
#include "dialogs/DialogText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <filesystem>
#include <fstream>

// Holds the dialog template that the tests open as number 2000. Declared outside the unnamed
// namespace, since a declaration inside it would name a different object.
extern const dialogs::Module g_moduleResources;

namespace
{

// Control numbers in template 2000: the edit box, the >> button and the check box. They have to
// agree with the template.
constexpr int kEdit = 2004;
constexpr int kBrowse = 2005;
constexpr int kJoints = 2006;

// Ends the dialog on OK and Cancel, keeping the edit box's text and the check box's state; ">>"
// puts "browsed" in the box.
struct Dialog
{
    // The whole wParam of each WM_COMMAND in order of arrival, including the OK or Cancel that
    // ends the dialog. A notification code in the high word would make an entry differ from the
    // bare control number.
    std::vector<WPARAM> commands;
    std::string text;
    UINT ticked = BST_UNCHECKED;

    // Dialog procedure in the Win32 manner: TRUE means the message was handled. The Dialog that
    // collects the results arrives as the lParam of WM_INITDIALOG and is kept in the window's user
    // data for later messages.
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG)
        {
            window->SetUserData(reinterpret_cast<Dialog*>(lParam));
            return TRUE;
        }
        auto* self = static_cast<Dialog*>(window->UserData());
        if (message != WM_COMMAND)
            return FALSE;
        self->commands.push_back(wParam);
        if (wParam == kBrowse)
            dialogs::SetDlgItemText(window, kEdit, "browsed");
        if (wParam == IDOK || wParam == IDCANCEL)
        {
            // Text and check box are read before EndDialog, while the dialog is still running. The
            // button's number then becomes the result of DialogBoxParam.
            self->text = dialogs::GetDlgItemText(window, kEdit);
            self->ticked = dialogs::IsDlgButtonChecked(window, kJoints);
            dialogs::EndDialog(window, static_cast<int>(wParam));
        }
        return TRUE;
    }
};

// A terminal whose keyboard gives `input` and whose screen is kept.
class Terminal
{
public:
    // An empty input reads /dev/null, which is at its end at once, because fmemopen may refuse a
    // buffer of size zero. fmemopen reads from m_input's own buffer, so that string has to live as
    // long as the stream.
    explicit Terminal(const std::string& input)
        : m_input(input), m_in(m_input.empty() ? std::fopen("/dev/null", "r")
                                               : fmemopen(m_input.data(), m_input.size(), "r")),
          m_out(open_memstream(&m_screen, &m_screenSize)), m_frontEnd(m_in, m_out)
    {
    }
    ~Terminal()
    {
        std::fclose(m_in);
        // Closing the stream updates m_screen one last time and leaves the buffer to the caller,
        // so free must come after it.
        std::fclose(m_out);
        std::free(m_screen);
    }
    // A copy would close the same streams and free the same buffer twice.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    dialogs::CFrontEnd& CFrontEnd() { return m_frontEnd; }
    std::string Screen()
    {
        // open_memstream sets the pointer and size only on a flush or close. Later output may move
        // the buffer, hence the copy.
        std::fflush(m_out);
        return std::string(m_screen, m_screenSize);
    }

private:
    // The order of these members matters, as they are initialised in it: m_input before the stream
    // that reads it, m_screen and m_screenSize before open_memstream takes their addresses, and
    // both streams before the front end.
    std::string m_input;
    char* m_screen = nullptr;
    std::size_t m_screenSize = 0;
    std::FILE* m_in;
    std::FILE* m_out;
    dialogs::CTerminalFrontEnd m_frontEnd;
};

struct LineCase
{
    const char* name;
    const char* input;
    LRESULT result;
    const char* text; // the edit box when the dialog ended
    std::vector<WPARAM> commands;
    UINT ticked; // the check box when the dialog ended
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class TerminalLines : public testing::TestWithParam<LineCase>
{
};

TEST_P(TerminalLines, AreActionsOnTheDialog)
{
    const LineCase& c = GetParam();
    Terminal terminal(c.input);
    // Declared after the terminal, so it ends before the front end it refers to.
    dialogs::CScopedFrontEnd scope(terminal.CFrontEnd());
    Dialog dialog;
    EXPECT_EQ(dialogs::DialogBoxParam(&g_moduleResources, 2000, nullptr, &Dialog::Procedure,
                                      reinterpret_cast<LPARAM>(&dialog)),
              c.result);
    EXPECT_EQ(dialog.text, c.text);
    EXPECT_EQ(dialog.commands, c.commands);
    EXPECT_EQ(dialog.ticked, c.ticked);
}

// A plain line is typed into the edit box and confirmed, spaces included; an empty one only
// confirms. A colon presses a control by its label in either case, so ":ok" finds OK. After ">>"
// the dialog stays open, which is why a second line is needed to confirm. A space toggles the
// check box only while it has the focus, which takes two tabs from the start or a preceding
// ":joints"; in the edit box it is text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalLines,
    testing::Values(
        LineCase{"TypedPathAndEnter",
                 "  my model.abc \n",
                 IDOK,
                 "  my model.abc ",
                 {IDOK},
                 BST_UNCHECKED},
        LineCase{"EmptyLineConfirmsTheBoxAsItIs", "\n", IDOK, "", {IDOK}, BST_UNCHECKED},
        LineCase{"EndOfInputIsEscape", "", IDCANCEL, "", {IDCANCEL}, BST_UNCHECKED},
        LineCase{"CancelButton", ":Cancel\n", IDCANCEL, "", {IDCANCEL}, BST_UNCHECKED},
        LineCase{"CloseBoxCancels", ":close\n", IDCANCEL, "", {IDCANCEL}, BST_UNCHECKED},
        LineCase{"BrowseThenConfirm", ">>\n\n", IDOK, "browsed", {kBrowse, IDOK}, BST_UNCHECKED},
        LineCase{
            "BrowseByItsButtonText", ":>>\n:ok\n", IDOK, "browsed", {kBrowse, IDOK}, BST_UNCHECKED},
        LineCase{"UnknownButtonIsSaidAndIgnored", ":help\nx\n", IDOK, "x", {IDOK}, BST_UNCHECKED},
        LineCase{"CommandTicksTheCheckBox", ":joints\n\n", IDOK, "", {kJoints, IDOK}, BST_CHECKED},
        LineCase{"CommandTwiceUnticksIt",
                 ":Joints\n:joints\n\n",
                 IDOK,
                 "",
                 {kJoints, kJoints, IDOK},
                 BST_UNCHECKED},
        LineCase{"SpaceTicksTheFocusedCheckBox",
                 ":tab\n:tab\n \n\n",
                 IDOK,
                 "",
                 {kJoints, IDOK},
                 BST_CHECKED},
        LineCase{"SpaceUnticksItAgain",
                 ":joints\n \n\n",
                 IDOK,
                 "",
                 {kJoints, kJoints, IDOK},
                 BST_UNCHECKED},
        LineCase{"SpaceInTheEditBoxIsText", " \n", IDOK, " ", {IDOK}, BST_UNCHECKED}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(CTerminalFrontEnd, DrawsTheDialogAsTheTemplatePlacesIt)
{
    Terminal terminal(":Cancel\n");
    dialogs::CScopedFrontEnd scope(terminal.CFrontEnd());
    Dialog dialog;
    dialogs::DialogBoxParam(&g_moduleResources, 2000, nullptr, &Dialog::Procedure,
                            reinterpret_cast<LPARAM>(&dialog));
    const std::string screen = terminal.Screen();
    // 220 by 87 dialog units are 55 columns by 11 lines, inside a frame.
    const std::string top = "+- LithTech ABC Importer -";
    ASSERT_NE(screen.find(top), std::string::npos);
    // The drawing's top line from its left corner to the line end: 220 / 4 = 55 columns plus two
    // for the frame make 57. The ASSERT above keeps substr from starting at npos.
    const std::string frameLine =
        screen.substr(screen.find(top), screen.find('\n', screen.find(top)) - screen.find(top));
    EXPECT_EQ(frameLine.size(), 57u);
    for (const char* part : {"+- Filename -", "[>>]", "[ ] Joints and animations", "OK", "Cancel"})
        EXPECT_NE(screen.find(part), std::string::npos) << part;
    EXPECT_EQ(screen.find("&OK"), std::string::npos) << "the shortcut mark is not drawn";
}

TEST(CTerminalFrontEnd, DrawsTheCheckBoxTickedOnceToggled)
{
    // The dialog is drawn before each line is read, so the screen holds the unticked box first and
    // the ticked one after it.
    Terminal terminal(":joints\n:Cancel\n");
    dialogs::CScopedFrontEnd scope(terminal.CFrontEnd());
    Dialog dialog;
    dialogs::DialogBoxParam(&g_moduleResources, 2000, nullptr, &Dialog::Procedure,
                            reinterpret_cast<LPARAM>(&dialog));
    const std::string screen = terminal.Screen();
    const std::size_t unticked = screen.find("[ ] Joints and animations");
    const std::size_t ticked = screen.find("[x] Joints and animations");
    ASSERT_NE(unticked, std::string::npos);
    ASSERT_NE(ticked, std::string::npos);
    EXPECT_LT(unticked, ticked);
    EXPECT_NE(screen.find(":joints"), std::string::npos) << "the command is shown";
}

TEST(CTerminalFrontEnd, FileDialogListsMatchingFilesAndAsksAgainAfterARefusal)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / "terminal files";
    fs::create_directories(folder);
    std::ofstream(folder / "one.abc") << "x";
    std::ofstream(folder / "two.txt") << "x";
    // The dialog lists the current directory, which belongs to the whole process, so it is saved
    // here and restored right after the call, before the results are checked.
    const fs::path before = fs::current_path();
    fs::current_path(folder);

    // "missing" is refused, the empty line closes the message box, and "one" is the second try.
    // Were there no message box, the empty line would cancel the file dialog.
    Terminal terminal("missing\n\none\n");
    dialogs::CScopedFrontEnd scope(terminal.CFrontEnd());
    dialogs::OpenFileRequest request;
    request.filters = {{"LithTech ABC Files (*.ABC)", "*.ABC"}, {"All Files (*.*)", "*.*"}};
    request.defaultExt = "ABC";
    request.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    std::string path;
    EXPECT_TRUE(dialogs::GetOpenFileName(request, path));
    fs::current_path(before);

    EXPECT_EQ(path, (folder / "one.abc").string());
    const std::string screen = terminal.Screen();
    // The text runs from the heading through one.abc straight to the prompt, so it also proves
    // that two.txt is not listed and that *.ABC matches a lower-case extension.
    EXPECT_NE(screen.find("LithTech ABC Files (*.ABC) in this folder:\n  one.abc\nFile name"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("File not found"), std::string::npos);
}

TEST(CTerminalFrontEnd, SaveDialogAsksBeforeReplacingAFile)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / "terminal save";
    fs::create_directories(folder);
    std::ofstream(folder / "kept.abc") << "x";
    const std::string kept = (folder / "kept.abc").string();

    // Name, No, the same name again, Yes. The answers are taken both as a single letter and as a
    // whole word.
    Terminal terminal(kept + "\nn\n" + kept + "\nYes\n");
    dialogs::CScopedFrontEnd scope(terminal.CFrontEnd());
    dialogs::OpenFileRequest request;
    request.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    std::string path;
    EXPECT_TRUE(dialogs::GetSaveFileName(request, path));
    EXPECT_EQ(path, kept);
    const std::string screen = terminal.Screen();
    EXPECT_EQ(screen.find("\nOpen\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\nSave As\n"), std::string::npos) << screen;
    const std::size_t first = screen.find("already exists.\nDo you want to replace it?");
    ASSERT_NE(first, std::string::npos) << screen;
    // Searching from just past the first hit shows that the No did not settle the question for the
    // second try.
    EXPECT_NE(screen.find("already exists.", first + 1), std::string::npos) << "asked again";
}

TEST(CTerminalFrontEnd, EmptyNameCancelsTheFileDialog)
{
    Terminal terminal("\n");
    dialogs::CScopedFrontEnd scope(terminal.CFrontEnd());
    std::string path;
    EXPECT_FALSE(dialogs::GetOpenFileName(dialogs::OpenFileRequest{}, path));
}

TEST(CTerminalFrontEnd, ShownTextDropsTheShortcutMark)
{
    // A single & marks the shortcut letter and vanishes, a doubled one stands for a real &, and
    // text without any is unchanged.
    EXPECT_EQ(dialogs::ShownText("&OK"), "OK");
    EXPECT_EQ(dialogs::ShownText("&Cancel"), "Cancel");
    EXPECT_EQ(dialogs::ShownText("Fish && Chips"), "Fish & Chips");
    EXPECT_EQ(dialogs::ShownText(">>"), ">>");
}

} // namespace
