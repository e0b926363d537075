// The file-open and save dialogs: the default extension, the names they refuse while they stay
// open, the question before a file is replaced, cancel.
#include "dialogs/DialogManager.h"
#include "dialogs/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using dialogs::CScriptedDriver;

// Gives each test a folder with three known files and plays a scripted user against the real file
// dialog functions. A test queues its steps on a driver, Run installs that driver for one dialog,
// and the test then reads the chosen path and whatever messages and requests the driver recorded.
// The steps must be queued before Run, because the dialog consumes them while it is open.
class FileDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder's name has a space in it, so each path in these tests does too. Folder and
        // files may be left from an earlier test: create_directories accepts an existing folder,
        // and the streams rewrite the files.
        m_folder = fs::path(testing::TempDir()) / "file dialog";
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "model.ABC") << "x";
        std::ofstream(m_folder / "notes.txt") << "x";
        std::ofstream(m_folder / "lower.abc") << "x";
    }

    dialogs::OpenFileRequest Request() const
    {
        dialogs::OpenFileRequest request;
        request.defaultExt = "ABC";
        request.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        return request;
    }

    // Plays the script on one file dialog: the chosen path, or "" after a cancel.
    std::string Run(CScriptedDriver& driver) const
    {
        // Has to be alive during the call below, which finds its front end through it and not
        // through a parameter.
        dialogs::CScopedFrontEnd scope(driver);
        std::string path;
        return dialogs::GetOpenFileName(Request(), path) ? path : std::string();
    }

    // Used for typed and expected names alike, so both are full paths and the current directory
    // plays no part.
    std::string In(const std::string& name) const { return (m_folder / name).string(); }

    fs::path m_folder;
};

struct NameCase
{
    const char* typed;  // inside the test folder
    const char* chosen; // the full path accepted
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.typed;
}

class FileDialogNames : public FileDialog, public testing::WithParamInterface<NameCase>
{
};

TEST_P(FileDialogNames, AcceptExistingFilesWithTheDefaultExtensionAdded)
{
    CScriptedDriver driver;
    driver.ChooseFile(In(GetParam().typed));
    EXPECT_EQ(Run(driver), In(GetParam().chosen));
    EXPECT_TRUE(driver.Messages().empty());
}

// A name that has an extension keeps it. "lower" is looked up with ABC added, yet the result is
// spelled as on disk. The last case passes through "sub", which SetUp does not create, so the dots
// must be resolved before the folder is checked.
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogNames,
                         testing::Values(NameCase{"model", "model.ABC"},
                                         NameCase{"model.ABC", "model.ABC"},
                                         NameCase{"notes.txt", "notes.txt"},
                                         // The extension's case need not match the file's.
                                         NameCase{"lower", "lower.abc"},
                                         NameCase{"./sub/../model", "model.ABC"}));

TEST_F(FileDialog, RefusedNamesKeepTheDialogOpen)
{
    CScriptedDriver driver;
    // In order: no such file, no such folder, and the folder itself in place of a file. Each
    // refusal moves on to the next ChooseFile, which makes four file requests for one dialog.
    driver.ChooseFile(In("missing"))
        .ChooseFile(In("no folder/model.ABC"))
        .ChooseFile(In("."))
        .ChooseFile(In("model"));
    EXPECT_EQ(Run(driver), In("model.ABC"));
    // Each refusal was a message box of the file dialog, naming what it looked for.
    ASSERT_EQ(driver.Messages().size(), 3u);
    EXPECT_EQ(driver.Messages()[0].caption, "Open");
    // The text has the name with its extension added, not the name as typed.
    EXPECT_NE(driver.Messages()[0].text.find(In("missing.ABC")), std::string::npos);
    EXPECT_NE(driver.Messages()[1].text.find(In("no folder")), std::string::npos);
    EXPECT_NE(driver.Messages()[2].text.find("folder"), std::string::npos);
    EXPECT_EQ(driver.FileRequests().size(), 4u);
    EXPECT_TRUE(driver.Problems().empty());
}

TEST_F(FileDialog, CancelChoosesNothing)
{
    CScriptedDriver driver;
    // The one message comes from the refused name; the cancel itself adds none.
    driver.ChooseFile(In("missing")).CancelFileDialog();
    EXPECT_EQ(Run(driver), "");
    EXPECT_EQ(driver.Messages().size(), 1u);
    EXPECT_TRUE(driver.AllStepsPlayed());
}

TEST_F(FileDialog, WithNobodyToAnswerNothingIsChosen)
{
    // No driver is installed here, and the terminal is ruled out as well. The setting outlasts the
    // test, so it is put back below; the checks in between are EXPECT, which do not return early.
    dialogs::SetTerminalAllowed(false);
    // A failed call must leave the caller's string as it was.
    std::string path = "unchanged";
    EXPECT_FALSE(dialogs::GetOpenFileName(Request(), path));
    EXPECT_EQ(path, "unchanged");
    dialogs::SetTerminalAllowed(true);
}

// The save dialog as the export plug-in asks for it: the file need not exist, its folder must.
class SaveDialog : public FileDialog
{
protected:
    // The flags replace those of Request(), so OFN_FILEMUSTEXIST is gone, while the default
    // extension stays.
    std::string Save(CScriptedDriver& driver, DWORD flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST)
    {
        dialogs::OpenFileRequest request = Request();
        request.flags = flags;
        dialogs::CScopedFrontEnd scope(driver);
        std::string path;
        return dialogs::GetSaveFileName(request, path) ? path : std::string();
    }
};

TEST_F(SaveDialog, TakesANewNameWithTheDefaultExtensionAdded)
{
    CScriptedDriver driver;
    driver.ChooseFile(In("new model"));
    EXPECT_EQ(Save(driver), In("new model.ABC"));
    EXPECT_TRUE(driver.Messages().empty());
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_TRUE(driver.FileRequests()[0].save);
}

TEST_F(SaveDialog, AsksBeforeReplacingAFileAndStaysOpenOnNo)
{
    CScriptedDriver driver;
    // No to the first question brings the file dialog back for another name, and Yes to the second
    // ends it: two questions and two file requests.
    driver.ChooseFile(In("model")).Answer(false).ChooseFile(In("lower.abc")).Answer(true);
    EXPECT_EQ(Save(driver), In("lower.abc"));
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[0].caption, "Confirm Save As");
    EXPECT_EQ(driver.Messages()[0].text,
              In("model.ABC") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(driver.FileRequests().size(), 2u);
    EXPECT_TRUE(driver.AllStepsPlayed());
    EXPECT_TRUE(driver.Problems().empty());
}

TEST_F(SaveDialog, ReplacesWithoutAskingWhenNotToldToAsk)
{
    CScriptedDriver driver;
    driver.ChooseFile(In("notes.txt"));
    // Without OFN_OVERWRITEPROMPT an existing file is accepted like a new one.
    EXPECT_EQ(Save(driver, OFN_PATHMUSTEXIST), In("notes.txt"));
    EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(SaveDialog, RefusesAMissingFolderAndAFolderItself)
{
    CScriptedDriver driver;
    driver.ChooseFile(In("no folder/out.abc")).ChooseFile(In(".")).CancelFileDialog();
    EXPECT_EQ(Save(driver), "");
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[0].caption, "Save As");
    EXPECT_NE(driver.Messages()[0].text.find(In("no folder")), std::string::npos);
    EXPECT_NE(driver.Messages()[1].text.find("folder"), std::string::npos);
}

TEST_F(SaveDialog, AQuestionWithoutAnAnswerInTheScriptIsNo)
{
    CScriptedDriver driver;
    // The first name exists and raises a question, but the next step is a file name, not an
    // answer. The driver takes that as No, notes a problem and leaves the step for the reopened
    // dialog.
    driver.ChooseFile(In("model.ABC")).ChooseFile(In("other.abc"));
    EXPECT_EQ(Save(driver), In("other.abc"));
    ASSERT_EQ(driver.Problems().size(), 1u);
    EXPECT_NE(driver.Problems()[0].find("answered No"), std::string::npos);
}

TEST_F(SaveDialog, WithNobodyToAnswerAQuestionIsNo)
{
    dialogs::SetTerminalAllowed(false);
    // A question falls to No, so nothing is replaced unasked, while a plain notice still returns
    // IDOK.
    EXPECT_EQ(dialogs::MessageBox(nullptr, "Replace?", "Confirm Save As", MB_YESNO), IDNO);
    EXPECT_EQ(dialogs::MessageBox(nullptr, "Done.", "Caption", MB_OK), IDOK);
    dialogs::SetTerminalAllowed(true);
}

} // namespace
