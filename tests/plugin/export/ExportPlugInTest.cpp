// The export module as the host sees it: its one export, kind and title, its dialog with the save
// dialog behind ">>", the format the chosen name asks for, and the box of a refused export (here
// a model without a mesh). The host model is only read.
#include "tests/plugin/PlugInModule.h"
#include "tests/plugin/export/SampleHost.h"

#include "plugin/export/ExportText.h"
#include "plugin/export/resource.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using namespace plugintest;
using dialogs::CScriptedDriver;

constexpr const char* kCaption = "LithTech ABC Exporter";

// Created on demand, and no error if it is there already. It is kept between runs, so a test that
// needs a file to be absent has to remove it first.
fs::path Folder()
{
    const fs::path folder = fs::path(testing::TempDir()) / "export plug-in";
    fs::create_directories(folder);
    return folder;
}

std::string In(const std::string& name)
{
    return (Folder() / name).string();
}

// The box of an export of a model without a mesh.
std::string NotWritten(const std::string& path)
{
    // Takes the wording from the plug-in's own function, so these tests check which path and
    // reason reach the box rather than the phrasing around them.
    return ExportRefusalText(path, "the model has no mesh");
}

// Reads the module's dynamic symbols through nm. The modeller finds a plug-in by this one name,
// and nothing else may be visible.
TEST(ExportModule, ExportsOnlyCreatePlugIn)
{
    std::FILE* nm = popen("nm -D --defined-only '" VORNICK_PLUGIN_PATH "'", "r");
    ASSERT_NE(nm, nullptr);
    std::vector<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, nm))
    {
        std::string text(line);
        text.erase(text.find_last_not_of("\n") + 1);
        // Keeps what follows the last blank of a line, which is the symbol's name after its
        // address and type.
        names.push_back(text.substr(text.find_last_of(' ') + 1));
    }
    ASSERT_EQ(pclose(nm), 0);
    EXPECT_EQ(names, std::vector<std::string>{"CreatePlugIn"});
}

// The run in between ends in a refusal, as the empty host has no mesh. The kind and the title's
// address must be the same after it.
TEST(ExportPlugIn, IsAnExporterTitledAsTheImporterAcrossRuns)
{
    PlugInPtr plugIn = NewPlugIn();
    ASSERT_TRUE(plugIn);
    const char* title = plugIn->GetPlugInTitle();
    EXPECT_STREQ(title, "LithTech ABC...");
    EXPECT_EQ(plugIn->GetPlugInKind(), eTypeExport);
    // Pins the number as well as the name, since the host compares the number.
    EXPECT_EQ(eTypeExport, 2);
    CScriptedDriver driver;
    driver.Type(IDC_FILENAME, In("kind.abc")).PressEnter();
    HostPtr host = EmptyHost();
    RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(plugIn->GetPlugInKind(), 2);
    EXPECT_EQ(plugIn->GetPlugInTitle(), title);
}

// Opens the dialog and leaves it with Escape; the checks then use what the driver recorded when it
// was shown.
TEST(ExportPlugIn, DialogComesUpEmptyWithTheFocusInTheEditBox)
{
    CScriptedDriver driver;
    driver.PressEscape();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = EmptyHost();
    RunWith(*plugIn, host.get(), driver);
    ASSERT_EQ(driver.Shown().size(), 1u);
    const CScriptedDriver::ShownDialog& shown = driver.Shown()[0];
    EXPECT_EQ(shown.caption, kCaption);
    EXPECT_EQ(shown.focusId, IDC_FILENAME);
    EXPECT_TRUE(shown.ticked.empty());
    std::vector<int> ids;
    for (const auto& [id, text] : shown.texts)
        ids.push_back(id);
    // The list fixes both the set of controls and their order, which the index 1 below relies on.
    // The -1 belongs to the label, a control without an id of its own.
    EXPECT_EQ(ids, (std::vector<int>{-1, IDC_FILENAME, IDC_BROWSE, IDOK, IDCANCEL}));
    EXPECT_EQ(shown.texts[1].second, "");
    // Centred on the screen, having no owner.
    const dialogs::Rect screen = dialogs::ScreenRect();
    // Twice the dialog's centre against the screen's far edge, with 1 allowed for a remainder that
    // does not halve evenly.
    EXPECT_LE(std::abs(shown.rect.left + shown.rect.right - screen.right), 1);
    EXPECT_LE(std::abs(shown.rect.top + shown.rect.bottom - screen.bottom), 1);
}

// A file name and the format it must lead to, "LTA" or "ABC".
struct NameCase
{
    const char* typed; // in the test folder
    const char* format;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.typed;
}

class ExportFormat : public testing::TestWithParam<NameCase>
{
};

// A name ending in ".lta" in any letter case asks for LTA text, any other name for an ABC file.
TEST_P(ExportFormat, IsTheOneTheNameAsksFor)
{
    const std::string path = In(GetParam().typed);
    // A file left by an earlier run would otherwise pass for this run's output.
    fs::remove(path);
    CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    // The export needs a model with a mesh here, unlike the refusal tests, which use hosts without
    // one.
    HostPtr host = ImportedWithJoints();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.hostAfter, run.hostBefore);
    std::ifstream in(path, std::ios::binary);
    // Twelve characters are enough for the longer of the two beginnings, "\n(lt-model-0". If the
    // file is missing or shorter, the zeros stay and the comparison fails.
    std::string start(12, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // An ABC file begins with its Header section's name, LTA text with its model node.
    const std::string expected = std::string(GetParam().format) == "LTA"
                                     ? std::string("\n(lt-model-0")
                                     : std::string("\x06\0Header", 8);
    // The ABC beginning holds a zero byte, so it is built with its length of 8; without it the
    // string would end after the first character. Only as many characters as expected are
    // compared.
    EXPECT_EQ(start.substr(0, expected.size()), expected);
    // The one box says that the sample's coarser level is not written.
    EXPECT_EQ(driver.Messages().size(), 1u);
}

// Only the end of the name counts: "model.lta.abc" and "model.ltab" merely contain ".lta", and
// "modellta" lacks the dot. A name that is nothing but ".lta" still asks for LTA.
INSTANTIATE_TEST_SUITE_P(Names, ExportFormat,
                         testing::Values(NameCase{"model.abc", "ABC"}, NameCase{"model", "ABC"},
                                         NameCase{"model.lta", "LTA"}, NameCase{"MODEL.LTA", "LTA"},
                                         NameCase{"model.Lta", "LTA"},
                                         NameCase{"model.lta.abc", "ABC"},
                                         NameCase{"model.ltab", "ABC"}, NameCase{"modellta", "ABC"},
                                         NameCase{".lta", "LTA"}));

// A way to leave the dialog without an export and without a message.
struct QuietCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*script)(CScriptedDriver&);
};

void PrintTo(const QuietCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportQuietEnd : public testing::TestWithParam<QuietCase>
{
};

// The host is occupied so that a change to it would show. AllStepsPlayed makes sure that the
// dialog did not end before the script did.
TEST_P(ExportQuietEnd, ReturnsMinusOneWithoutABox)
{
    CScriptedDriver driver;
    GetParam().script(driver);
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.hostAfter, run.hostBefore);
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_TRUE(driver.AllStepsPlayed());
}

// The last case types a name, opens the save dialog and cancels it. That empties the box, so OK
// then ends as it does with nothing typed.
INSTANTIATE_TEST_SUITE_P(
    Ends, ExportQuietEnd,
    testing::Values(
        QuietCase{"Cancel",
                  [](CScriptedDriver& d) { d.Type(IDC_FILENAME, "x.abc").Click(IDCANCEL); }},
        QuietCase{"Esc", [](CScriptedDriver& d) { d.Type(IDC_FILENAME, "x.abc").PressEscape(); }},
        QuietCase{"CloseBox", [](CScriptedDriver& d) { d.ClickClose(); }},
        QuietCase{"OkOnEmpty", [](CScriptedDriver& d) { d.Click(IDOK); }},
        QuietCase{
            "CancelledSaveDialogEmptiesTheBox", [](CScriptedDriver& d)
            { d.Type(IDC_FILENAME, "x.abc").Click(IDC_BROWSE).CancelFileDialog().Click(IDOK); }}),
    [](const testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

// The modeller loads every plug-in into one process: each module keeps its own resources.
TEST(ExportPlugIn, EachModuleShowsItsOwnDialogBesideTheOther)
{
    // Both modules export a function named CreatePlugIn. RTLD_LOCAL keeps their symbols apart, and
    // each one is looked up through its own handle.
    void* importModule = dlopen(VORNICK_IMPORT_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(importModule, nullptr) << dlerror();
    const auto createImporter =
        reinterpret_cast<CreatePlugInFunc>(dlsym(importModule, "CreatePlugIn"));
    ASSERT_NE(createImporter, nullptr);
    PlugInPtr importer(createImporter());
    PlugInPtr exporter = NewPlugIn();
    ASSERT_TRUE(importer && exporter);
    EXPECT_EQ(importer->GetPlugInKind(), eTypeImport);
    EXPECT_EQ(exporter->GetPlugInKind(), eTypeExport);
    CScriptedDriver driver;
    // One Escape for each of the three dialogs to come.
    driver.PressEscape().PressEscape().PressEscape();
    HostPtr host = EmptyHost();
    // The exporter runs before and after the importer, so the third caption shows that the
    // importer's run did not leave its resources behind for the exporter.
    RunWith(*exporter, host.get(), driver);
    RunWith(*importer, host.get(), driver);
    RunWith(*exporter, host.get(), driver);
    ASSERT_EQ(driver.Shown().size(), 3u);
    EXPECT_EQ(driver.Shown()[0].caption, kCaption);
    EXPECT_EQ(driver.Shown()[1].caption, "LithTech ABC Importer");
    EXPECT_EQ(driver.Shown()[2].caption, kCaption);
    // The object has to go before its module is closed, because the code that destroys it lies in
    // that module.
    importer.reset();
    dlclose(importModule);
}

// Calls RunPlugIn directly, since RunWith reads the host's JSON. The queued steps must stay
// unused: neither a dialog nor a message may appear.
TEST(ExportPlugIn, NullHostModelShowsNothing)
{
    CScriptedDriver driver;
    driver.Type(IDC_FILENAME, In("null.abc")).PressEnter();
    dialogs::CScopedFrontEnd scope(driver);
    PlugInPtr plugIn = NewPlugIn();
    EXPECT_EQ(plugIn->RunPlugIn(nullptr), -1);
    EXPECT_TRUE(driver.Shown().empty());
    EXPECT_TRUE(driver.Messages().empty());
}

// The host has no mesh, so the export is refused at the end. That is of use here: the box names
// the path it was given, which shows that the browsed name reached the export.
TEST(ExportPlugIn, BrowseOpensTheSaveDialogAndFillsTheBox)
{
    std::string boxAfterBrowse;
    CScriptedDriver driver;
    driver.Click(IDC_BROWSE)
        .ChooseFile(In("browsed"))
        .Inspect([&](const dialogs::CWindow& w) { boxAfterBrowse = w.Find(IDC_FILENAME)->text; })
        .Click(IDOK);
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = EmptyHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, -1);
    // The save dialog adds the default extension to a name typed without one.
    EXPECT_EQ(boxAfterBrowse, In("browsed.ABC"));
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    const dialogs::OpenFileRequest& request = driver.FileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExt, "ABC");
    EXPECT_EQ(request.flags, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    // The two flags are 0x2 and 0x800; the sum pins their values as well as their names.
    EXPECT_EQ(request.flags, 0x802u);
    EXPECT_EQ(request.initialName, "");
    EXPECT_EQ(request.filterIndex, 1);
    // Gathered into pairs so that one comparison covers the number, the order and the texts of the
    // filters.
    const std::vector<std::pair<std::string, std::string>> filters = {
        {"LithTech ABC Files (*.ABC)", "*.ABC"},
        {"LithTech LTA Files (*.LTA)", "*.LTA"},
        {"All Files (*.*)", "*.*"}};
    std::vector<std::pair<std::string, std::string>> got;
    for (const dialogs::FileFilter& filter : request.filters)
        got.emplace_back(filter.description, filter.pattern);
    EXPECT_EQ(got, filters);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, NotWritten(In("browsed.ABC")));
}

// Goes through the question twice. After No the file dialog is still open, so the script has to
// cancel it, which leaves the box empty; after Yes the name is taken and OK starts the export.
TEST(ExportPlugIn, SaveDialogAsksBeforeAFileThatExistsIsChosen)
{
    const std::string existing = In("existing.lta");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // plug-in runs.
    std::ofstream(existing) << "kept";
    std::string boxAfterNo;
    CScriptedDriver driver;
    driver.Click(IDC_BROWSE)
        .ChooseFile(existing)
        .Answer(false)
        .CancelFileDialog()
        .Inspect([&](const dialogs::CWindow& w) { boxAfterNo = w.Find(IDC_FILENAME)->text; })
        .Click(IDC_BROWSE)
        .ChooseFile(existing)
        .Answer(true)
        .Click(IDOK);
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = EmptyHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(boxAfterNo, "");
    // Two questions about the existing file, then the box of the refused export.
    ASSERT_EQ(driver.Messages().size(), 3u);
    EXPECT_EQ(driver.Messages()[0].caption, "Confirm Save As");
    EXPECT_EQ(driver.Messages()[1].caption, "Confirm Save As");
    EXPECT_EQ(driver.Messages()[2].caption, kCaption);
    EXPECT_EQ(driver.Messages()[2].text, NotWritten(existing));
    EXPECT_TRUE(driver.AllStepsPlayed());
    EXPECT_TRUE(driver.Problems().empty());
    std::ifstream in(existing);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Yes in the save dialog only chooses the name. The export is refused for want of a mesh, and
    // the old file must keep its content.
    EXPECT_EQ(content, "kept");
}

} // namespace
