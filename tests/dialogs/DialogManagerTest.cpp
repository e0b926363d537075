// The dialog manager on the plug-in's real template: what reaches the dialog procedure for each
// user action, focus and Tab order, centring, and what happens with nobody to answer.
#include "dialogs/DialogManager.h"
#include "dialogs/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <thread>

// Declared outside the unnamed namespace; inside it, the name would mean a separate object with
// internal linkage.
extern const dialogs::Module g_moduleResources;

namespace
{

using dialogs::CScriptedDriver;

// Identifiers from the dialog template. The value of kEdit is also spelled out in a message that a
// test below looks for.
constexpr int kImportDialog = 2000;
constexpr int kEdit = 2004;
constexpr int kBrowse = 2005;
constexpr int kJoints = 2006;

// A dialog procedure that writes down every message and ends the dialog on OK or Cancel.
struct Recorder
{
    // What the procedure answers to WM_INITDIALOG. TRUE lets the manager set the focus; FALSE
    // leaves it alone.
    BOOL initResult = TRUE;
    // Whether WM_CLOSE is reported as handled. If not, the manager follows it with a Cancel
    // command.
    bool handleClose = false;
    std::vector<std::pair<UINT, WPARAM>> messages;

    // The recorder arrives as the lParam of WM_INITDIALOG and is kept in the window's user data,
    // where later messages find it. WM_INITDIALOG must therefore come first, and the recorder must
    // outlive the dialog.
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG)
            window->SetUserData(reinterpret_cast<Recorder*>(lParam));
        auto* self = static_cast<Recorder*>(window->UserData());
        // Written down before anything acts on it, so the message that ends the dialog is in the
        // list too.
        self->messages.emplace_back(message, wParam);
        if (message == WM_INITDIALOG)
            return self->initResult;
        // Compares the whole wParam, not just its low word, so only a command with notification
        // code 0 ends the dialog.
        if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
            dialogs::EndDialog(window, static_cast<int>(wParam));
        // True means handled. Commands count as handled even when nothing is done with them, such
        // as a click on the browse button.
        return message == WM_COMMAND || (message == WM_CLOSE && self->handleClose);
    }

    // The messages after WM_INITDIALOG.
    std::vector<std::pair<UINT, WPARAM>> AfterInit() const
    {
        // Skips the first entry. With no messages at all it yields an empty list instead of
        // stepping past the end.
        return {messages.begin() + (messages.empty() ? 0 : 1), messages.end()};
    }
};

// Plays the driver's script against the dialog and returns what EndDialog was given. Steps must be
// queued beforehand, because the call returns only once the dialog is over. The driver belongs to
// the caller, so its findings can still be read after the scope is gone.
LRESULT RunImportDialog(CScriptedDriver& driver, Recorder& recorder)
{
    dialogs::CScopedFrontEnd scope(driver);
    return dialogs::DialogBoxParam(&g_moduleResources, kImportDialog, nullptr, &Recorder::Procedure,
                                   reinterpret_cast<LPARAM>(&recorder));
}

WPARAM Clicked(int id)
{
    return static_cast<WPARAM>(id); // BN_CLICKED is 0 in the high word
}

TEST(DialogManager, WithNobodyToAnswerTheDialogDoesNotComeUp)
{
    // No front end is installed here, so with the terminal ruled out there is nobody to show the
    // dialog. The call returns -1 and the procedure does not even get WM_INITDIALOG.
    dialogs::SetTerminalAllowed(false);
    Recorder recorder;
    EXPECT_EQ(dialogs::DialogBoxParam(&g_moduleResources, kImportDialog, nullptr,
                                      &Recorder::Procedure, reinterpret_cast<LPARAM>(&recorder)),
              -1);
    EXPECT_TRUE(recorder.messages.empty());
    // Put back for later tests. The checks above are EXPECT, which lets a failing test reach this
    // line.
    dialogs::SetTerminalAllowed(true);
}

TEST(DialogManager, UnknownTemplateDoesNotComeUp)
{
    CScriptedDriver driver;
    dialogs::CScopedFrontEnd scope(driver);
    Recorder recorder;
    // The driver could answer, so the -1 comes from the missing template alone.
    EXPECT_EQ(dialogs::DialogBoxParam(&g_moduleResources, 1999, nullptr, &Recorder::Procedure,
                                      reinterpret_cast<LPARAM>(&recorder)),
              -1);
    EXPECT_TRUE(driver.Shown().empty());
}

TEST(DialogManager, ShowsTheTemplateCentredWithTheFocusOnTheEditBox)
{
    CScriptedDriver driver;
    // The script needs a step that ends the dialog; running out of steps is reported as a problem.
    driver.PressEscape();
    Recorder recorder;
    RunImportDialog(driver, recorder);
    ASSERT_EQ(driver.Shown().size(), 1u);
    const CScriptedDriver::ShownDialog& shown = driver.Shown()[0];
    EXPECT_EQ(shown.caption, "LithTech ABC Importer");
    EXPECT_EQ(shown.focusId, kEdit);
    // Compared as a whole, so order counts as well as text. The ampersands that mark keyboard
    // shortcuts stay in the text.
    const std::vector<std::pair<int, std::string>> texts = {
        {-1, "Filename"}, {kEdit, ""},          {kBrowse, ">>"}, {kJoints, "Joints and animations"},
        {IDOK, "&OK"},    {IDCANCEL, "&Cancel"}};
    EXPECT_EQ(shown.texts, texts);
    EXPECT_TRUE(shown.ticked.empty()) << "the check box comes up unticked";
    // The dialog's procedure did not centre it; the template puts it at the screen's corner.
    EXPECT_EQ(shown.rect.left, 0);
    EXPECT_EQ(shown.rect.top, 0);
}

TEST(DialogManager, InitDialogReturningFalseLeavesTheFocusAlone)
{
    CScriptedDriver driver;
    driver.PressEscape();
    Recorder recorder;
    recorder.initResult = FALSE;
    RunImportDialog(driver, recorder);
    // 0 means no control has the focus: the procedure answered FALSE and set none itself.
    EXPECT_EQ(driver.Shown().at(0).focusId, 0);
}

TEST(DialogManager, TabVisitsTheControlsThatTakeTheFocusInTemplateOrder)
{
    std::vector<int> focus;
    CScriptedDriver driver;
    const auto note = [&](const dialogs::CWindow& w) { focus.push_back(w.Focus()->id); };
    // Noted once before the first Tab, which gives the starting point, and once after each of the
    // five, so six entries are expected.
    driver.Inspect(note);
    for (int i = 0; i < 5; ++i)
        driver.PressTab().Inspect(note);
    driver.PressEscape();
    Recorder recorder;
    RunImportDialog(driver, recorder);
    // The group box takes no focus; after Cancel the focus wraps round to the edit box.
    EXPECT_EQ(focus, (std::vector<int>{kEdit, kBrowse, kJoints, IDOK, IDCANCEL, kEdit}));
    EXPECT_TRUE(driver.Problems().empty());
}

struct ActionCase
{
    // Queues the user's steps on the driver; nothing is played until the dialog runs.
    const char* name;
    std::function<void(CScriptedDriver&)> script;
    bool handleClose;
    // The complete list in order, so an extra message fails the case as surely as a missing one.
    std::vector<std::pair<UINT, WPARAM>> messages; // after WM_INITDIALOG
    LRESULT result;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ActionCase& c, std::ostream* out)
{
    *out << c.name;
}

class DialogActions : public testing::TestWithParam<ActionCase>
{
};

TEST_P(DialogActions, ReachTheProcedureAsCommands)
{
    const ActionCase& c = GetParam();
    CScriptedDriver driver;
    c.script(driver);
    Recorder recorder;
    recorder.handleClose = c.handleClose;
    // The result is the id passed to EndDialog, which tells a dialog ended by OK from one ended by
    // Cancel.
    EXPECT_EQ(RunImportDialog(driver, recorder), c.result);
    EXPECT_EQ(recorder.AfterInit(), c.messages);
    EXPECT_TRUE(driver.Problems().empty());
}

// Enter depends on the focus: in the edit box it presses OK, but after one Tab it presses the
// browse button. That button does not end the dialog, so the case needs Escape as well. The close
// box sends WM_CLOSE first, and a Cancel command follows only if the procedure did not handle it;
// when handled, the dialog stays up and the script has to click OK. Clicks on the group box, whose
// id is -1, and on the edit box leave no trace, so the final Cancel stands alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogActions,
    testing::Values(ActionCase{"EnterInTheEditBoxPressesTheDefaultButton",
                               [](CScriptedDriver& d) { d.Type(kEdit, "x").PressEnter(); },
                               false,
                               {{WM_COMMAND, Clicked(IDOK)}},
                               IDOK},
                    ActionCase{"EnterOnAFocusedButtonPressesThatButton",
                               [](CScriptedDriver& d) { d.PressTab().PressEnter().PressEscape(); },
                               false,
                               {{WM_COMMAND, Clicked(kBrowse)}, {WM_COMMAND, Clicked(IDCANCEL)}},
                               IDCANCEL},
                    ActionCase{"EscapeIsCancel",
                               [](CScriptedDriver& d) { d.PressEscape(); },
                               false,
                               {{WM_COMMAND, Clicked(IDCANCEL)}},
                               IDCANCEL},
                    ActionCase{"UnhandledCloseBoxBecomesCancel",
                               [](CScriptedDriver& d) { d.ClickClose(); },
                               false,
                               {{WM_CLOSE, 0}, {WM_COMMAND, Clicked(IDCANCEL)}},
                               IDCANCEL},
                    ActionCase{"HandledCloseBoxIsLeftToTheDialog",
                               [](CScriptedDriver& d) { d.ClickClose().Click(IDOK); },
                               true,
                               {{WM_CLOSE, 0}, {WM_COMMAND, Clicked(IDOK)}},
                               IDOK},
                    ActionCase{"ClickingTheGroupBoxOrTheEditBoxSendsNothing",
                               [](CScriptedDriver& d) { d.Click(-1).Click(kEdit).Click(IDCANCEL); },
                               false,
                               {{WM_COMMAND, Clicked(IDCANCEL)}},
                               IDCANCEL}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST(DialogManager, TypedTextIsKeptByTheControl)
{
    std::string seen;
    CScriptedDriver driver;
    // Leading, double and trailing blanks must all survive. The text is read inside the script,
    // while the dialog is still up. The const_cast is needed because Inspect hands out a const
    // window and GetDlgItemText takes a mutable one.
    driver.Type(kEdit, "  two  blanks ")
        .Inspect([&](const dialogs::CWindow& w)
                 { seen = dialogs::GetDlgItemText(const_cast<dialogs::CWindow*>(&w), kEdit); })
        .PressEscape();
    Recorder recorder;
    RunImportDialog(driver, recorder);
    EXPECT_EQ(seen, "  two  blanks ");
}

TEST(DialogManager, StepsThatCannotBePlayedAreReported)
{
    CScriptedDriver driver;
    // Typing into a button, clicking an id the template lacks and cancelling a file dialog that is
    // not open. Each is noted and passed over, so the script goes on to the next.
    driver.Type(kBrowse, "text").Click(4321).CancelFileDialog();
    Recorder recorder;
    EXPECT_EQ(RunImportDialog(driver, recorder), IDCANCEL);
    // Three bad steps, then the script ran out and Esc ended the dialog.
    ASSERT_EQ(driver.Problems().size(), 4u);
    EXPECT_NE(driver.Problems()[3].find("the script ended"), std::string::npos);
    EXPECT_EQ(recorder.AfterInit().back(), std::make_pair(WM_COMMAND, Clicked(IDCANCEL)));
}

// Reads a check box from inside an Inspect step and returns its BST_ state.
UINT Ticked(const dialogs::CWindow& window, int id)
{
    return dialogs::IsDlgButtonChecked(const_cast<dialogs::CWindow*>(&window), id);
}

TEST(DialogManager, EachClickTogglesTheAutomaticCheckBoxAndTellsTheDialog)
{
    std::vector<UINT> states;
    CScriptedDriver driver;
    const auto note = [&](const dialogs::CWindow& w) { states.push_back(Ticked(w, kJoints)); };
    // Samples before the first click, between the two and after the second. The recorder does
    // nothing on the check box's commands, so the change of state is the control's own work.
    driver.Inspect(note).Click(kJoints).Inspect(note).Click(kJoints).Inspect(note).Click(IDOK);
    Recorder recorder;
    EXPECT_EQ(RunImportDialog(driver, recorder), IDOK);
    EXPECT_EQ(states, (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
    EXPECT_EQ(recorder.AfterInit(),
              (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, Clicked(kJoints)},
                                                    {WM_COMMAND, Clicked(kJoints)},
                                                    {WM_COMMAND, Clicked(IDOK)}}));
}

TEST(DialogManager, TheProgramSetsACheckBoxSilentlyAndTheDriverClicksOnlyToChangeIt)
{
    // These start as the opposite of what is expected below, so a step that never ran cannot pass.
    bool setBox = false;
    bool setEdit = true;
    UINT end = BST_CHECKED;
    CScriptedDriver driver;
    driver
        .Inspect(
            [&](const dialogs::CWindow& w)
            {
                auto* window = const_cast<dialogs::CWindow*>(&w);
                // Ticks the box from the program's side. Check(kJoints, true) then finds it ticked
                // and does nothing, while Check(kJoints, false) needs one click, which is the one
                // kJoints command in the list.
                setBox = dialogs::CheckDlgButton(window, kJoints, BST_CHECKED);
                setEdit = dialogs::CheckDlgButton(window, kEdit, BST_CHECKED);
            })
        .Check(kJoints, true)
        .Check(kJoints, false)
        .Inspect([&](const dialogs::CWindow& w) { end = Ticked(w, kJoints); })
        .Click(IDOK);
    Recorder recorder;
    RunImportDialog(driver, recorder);
    EXPECT_TRUE(setBox);
    EXPECT_FALSE(setEdit) << "an edit box is no check box";
    EXPECT_EQ(end, BST_UNCHECKED);
    // Setting it told the dialog nothing; only the one change the script asked for was a click.
    EXPECT_EQ(recorder.AfterInit(),
              (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, Clicked(kJoints)},
                                                    {WM_COMMAND, Clicked(IDOK)}}));
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(DialogManager, ADialogWithoutTheCheckBoxAskedForIsCancelled)
{
    CScriptedDriver driver;
    // The missing check box ends the script at once, unlike the steps that are merely passed over
    // in the test above. Had Type and Enter still been played, an OK command would be in the list.
    driver.Check(kEdit).Type(kEdit, "model.abc").PressEnter();
    Recorder recorder;
    EXPECT_EQ(RunImportDialog(driver, recorder), IDCANCEL);
    ASSERT_EQ(driver.Problems().size(), 1u);
    EXPECT_NE(driver.Problems()[0].find("no check box 2004"), std::string::npos);
    EXPECT_EQ(recorder.AfterInit(),
              (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, Clicked(IDCANCEL)}}));
}

TEST(DialogManager, CentresOnTheScreenWithoutAnOwner)
{
    dialogs::Rect rect;
    CScriptedDriver driver;
    driver
        .Inspect(
            [&](const dialogs::CWindow& w)
            {
                // With no owner to centre on, the screen's rectangle is used. The new position is
                // read back in the same step, before Escape closes the dialog.
                dialogs::CenterWindow(const_cast<dialogs::CWindow*>(&w), nullptr);
                rect = w.GetRect();
            })
        .PressEscape();
    Recorder recorder;
    RunImportDialog(driver, recorder);
    const dialogs::Rect screen = dialogs::ScreenRect();
    // Centring must move the dialog, not resize it. The template's 220 by 87 dialog units are
    // converted by the same function the manager offers.
    EXPECT_EQ(rect.Width(), dialogs::DialogUnitsToPixels(0, 0, 220, 87).Width());
    EXPECT_EQ(rect.Height(), dialogs::DialogUnitsToPixels(0, 0, 220, 87).Height());
    // Left plus right is twice the centre, which avoids halving. The slack of 1 is for an odd
    // remainder: 20 pixels centred in 101 run from 40 to 60, and 100 is compared with 101.
    EXPECT_LE(std::abs((rect.left + rect.right) - (screen.left + screen.right)), 1);
    EXPECT_LE(std::abs((rect.top + rect.bottom) - (screen.top + screen.bottom)), 1);
}

TEST(DialogManager, MessageBoxesGoToTheDriverOfTheirThread)
{
    CScriptedDriver mine;
    CScriptedDriver theirs;
    dialogs::CScopedFrontEnd scope(mine);
    std::thread other(
        [&]
        {
            // Installed on the new thread while the other scope is still open on the first, so the
            // two front ends exist side by side.
            dialogs::CScopedFrontEnd inner(theirs);
            dialogs::MessageBox(nullptr, "from the other thread", "Other", MB_OK);
        });
    // Joined before anything is checked, so the messages of the other thread are complete and no
    // longer being written.
    other.join();
    dialogs::MessageBox(nullptr, "from this thread", "Mine", MB_OK);
    ASSERT_EQ(mine.Messages().size(), 1u);
    EXPECT_EQ(mine.Messages()[0].caption, "Mine");
    EXPECT_EQ(mine.Messages()[0].text, "from this thread");
    ASSERT_EQ(theirs.Messages().size(), 1u);
    EXPECT_EQ(theirs.Messages()[0].text, "from the other thread");
}

TEST(DialogManager, CurrentModuleBelongsToTheThread)
{
    // The call returns the module set before, which the last line puts back for later tests on
    // this thread.
    const HINSTANCE before = dialogs::SetCurrentModule(&g_moduleResources);
    // Starts as non-null, so the nullptr expected below proves that the thread ran and found no
    // module of its own.
    HINSTANCE seenByOther = &g_moduleResources;
    std::thread([&] { seenByOther = dialogs::CurrentModule(); }).join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(dialogs::CurrentModule(), &g_moduleResources);
    dialogs::SetCurrentModule(before);
}

} // namespace
