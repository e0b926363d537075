// The import command driven through its dialog: every way it refuses, with the one message it
// shows and the host model left alone, browsing for the file, and a finished import.
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/LtaFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/plugin/PlugInModule.h"
#include "tests/support/TwoNodeModel.h"

#include "modellib/HostModel.h"
#include "plugin/resource.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace
{

using namespace plugintest;
using dialogs::CScriptedDriver;

// The files the cases import, written once.
struct Files
{
    // TwoNodeModel takes the faces first and the vertices second, as the refusal texts for the two
    // oversized files show. This one is small and valid, so a case that types it and still gets -1
    // was refused for what the user did, not for the file. Its folder also serves for the missing
    // name below.
    std::string good = fixture::WriteTempFile(TwoNodeModel(2, 3).Build(), "good model.abc");
    // The extension is in capitals because the file dialog adds its default extension "ABC" to a
    // name typed without one. The typed form below drops the last four characters, ".ABC", and
    // choosing it has to lead back to exactly this path.
    std::string browsed = fixture::WriteTempFile(TwoNodeModel(1, 3).Build(), "browsed.ABC");
    // Only the face count is out of the ordinary here; the 100 vertices are there so that the
    // message can be checked to quote both numbers.
    std::string manyFaces = fixture::WriteTempFile(TwoNodeModel(16385, 100).Build(), "faces.abc");
    // The counterpart of the file above: few faces, 8193 vertices, so the vertex count alone
    // causes the refusal.
    std::string manyVertices =
        fixture::WriteTempFile(TwoNodeModel(10, 8193).Build(), "vertices.abc");
    std::string damaged = []
    {
        fixture::Bytes bytes = TwoNodeModel(2, 3).Build();
        // Only the tail goes. The start of the file stays as built, so the import gets some way
        // into it before the data runs out.
        bytes.resize(bytes.size() - 5);
        return fixture::WriteTempFile(bytes, "damaged.abc");
    }();
    std::string version13 = []
    {
        fixture::pieces::Model m = fixture::pieces::OneTriangle();
        // The version has to change before Build() turns the model into bytes; everything else
        // stays that of a model with one triangle.
        m.version = 13;
        return fixture::WriteTempFile(m.Build(), "version 13.abc");
    }();
    // LTA text whose one triangle names a vertex past the mesh's three.
    std::string damagedLta = []
    {
        std::string text = fixture::lta::SmallModel();
        text.replace(text.find("(tri-fs (0 1 2))"), 16, "(tri-fs (0 1 9))");
        return fixture::WriteTempFile(fixture::Bytes(text.begin(), text.end()), "damaged.lta");
    }();
    // Blanks inside and at both ends, all of them part of the name.
    std::string missing = good.substr(0, good.rfind('/') + 1) + " no such  file .abc ";
    // The browsed file as typed in the file dialog, leaving the extension to it.
    std::string browsedTyped = browsed.substr(0, browsed.size() - 4);
};

// The files are written on the first call and shared by the cases after it, so a case must not
// change them. The members are initialised in the order of their declaration, which the last two
// need: they are cut from the paths of earlier ones.
const Files& TheFiles()
{
    static const Files files;
    return files;
}

// Both the dialog and the message boxes are expected to carry this caption.
constexpr const char* kCaption = "LithTech ABC Importer";

// One way to be refused: what the user does, and what the import then says. The texts are
// functions of the files because most of them quote a path known only once the files are written.
struct Refusal
{
    const char* name;
    // Queues the steps on the driver before the plug-in runs; the driver plays them when the
    // dialog is up.
    std::function<void(CScriptedDriver&, const Files&)> script;
    // A default-constructed std::function tests false, which is how the test tells a silent case
    // from one with a text.
    std::function<std::string(const Files&)> message = {}; // empty: nothing is shown
    // Set where the end of the text is left open: the damaged ABC file is checked up to the colon
    // after its path, not for the detail that follows.
    bool messageIsPrefix = false;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class Refusals : public testing::TestWithParam<Refusal>
{
};

// Runs one scripted refusal against an occupied host. The result, the host's JSON and the current
// module are checked in each case, and only then does the test split into silent cases and cases
// with a message.
TEST_P(Refusals, ShowAtMostOneMessageAndKeepTheHostModel)
{
    const Refusal& c = GetParam();
    const Files& files = TheFiles();
    CScriptedDriver driver;
    c.script(driver, files);
    PlugInPtr plugIn = NewPlugIn();
    // The host starts with a model in it; with an empty one, an import that cleared the host
    // before failing would go unnoticed.
    HostPtr host = OccupiedHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.hostAfter, run.hostBefore);
    // RunWith makes kHostModule current before the run, so finding it afterwards shows that the
    // plug-in put back what it replaced, also when it ended in an error.
    EXPECT_EQ(run.moduleAfter, &kHostModule);
    // The part after << is evaluated only when the check fails, so front() is not called on an
    // empty list. The same holds for the messages below.
    EXPECT_TRUE(driver.Problems().empty()) << driver.Problems().front();
    const std::string expected = c.message ? c.message(files) : std::string();
    if (expected.empty())
    {
        EXPECT_TRUE(driver.Messages().empty()) << driver.Messages().front().text;
        return;
    }
    // ASSERT rather than EXPECT, because the lines below index the first message.
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, kCaption);
    // rfind with position 0 can match only at the very start, so comparing its result with 0 means
    // "begins with".
    if (c.messageIsPrefix)
        EXPECT_EQ(driver.Messages()[0].text.rfind(expected, 0), 0u) << driver.Messages()[0].text;
    else
        EXPECT_EQ(driver.Messages()[0].text, expected);
}

// The first five cases give no message function, so they must end in silence. Four of them type
// the good file first, so that only the button, the key or the cancelled browse can be the reason
// for -1. The cases after them each name the one text expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    testing::Values(
        Refusal{"Cancel", [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.good).Click(IDCANCEL); }},
        Refusal{"Escape", [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.good).PressEscape(); }},
        Refusal{"CloseBox", [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.good).ClickClose(); }},
        Refusal{"OkWithAnEmptyBox", [](CScriptedDriver& d, const Files&) { d.Click(IDOK); }},
        Refusal{"CancelledBrowseEmptiesTheBox", [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.good).Click(IDC_BROWSE).CancelFileDialog().Click(IDOK); }},
        Refusal{"NameOfNoFile",
                [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.missing).PressEnter(); },
                [](const Files& f) { return "Error Opening: " + f.missing; }},
        Refusal{"EditedAfterBrowsing",
                [](CScriptedDriver& d, const Files& f) {
                    // Browsing puts an existing file into the box and typing then replaces it. The
                    // message must name the typed file, which shows that the box's text at the
                    // time of OK counts, not the path browsed to earlier.
                    d.Click(IDC_BROWSE)
                        .ChooseFile(f.browsedTyped)
                        .Type(IDC_FILENAME, f.missing)
                        .Click(IDOK);
                },
                [](const Files& f) { return "Error Opening: " + f.missing; }},
        Refusal{"TooManyFaces",
                [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.manyFaces).PressEnter(); },
                [](const Files&)
                { return std::string("Too many faces (16385) or vertices (100)."); }},
        Refusal{"TooManyVertices",
                [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.manyVertices).PressEnter(); },
                [](const Files&)
                { return std::string("Too many faces (10) or vertices (8193)."); }},
        Refusal{"DamagedFile",
                [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.damaged).PressEnter(); },
                [](const Files& f) { return "Damaged file: " + f.damaged + ": "; }, true},
        Refusal{"DamagedLta",
                [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.damagedLta).PressEnter(); },
                [](const Files& f)
                {
                    // The mesh has three vertices, so the valid indices are 0 to 2 and the planted
                    // 9 is refused. The line number is that of the triangle in the small model's
                    // text.
                    return "Damaged file: " + f.damagedLta +
                           ": line 6: (tri-fs ...) names vertex 9 of a mesh of 3";
                }},
        Refusal{"UnsupportedVersion",
                [](CScriptedDriver& d, const Files& f)
                { d.Type(IDC_FILENAME, f.version13).PressEnter(); },
                [](const Files& f) { return "ABC version 13 is not supported: " + f.version13; }},
        // Failures that nothing below expects still end at the plug-in's boundary.
        Refusal{"OutOfMemoryInTheDialog",
                [](CScriptedDriver& d, const Files&)
                { d.Inspect([](const dialogs::CWindow&) { throw std::bad_alloc(); }); },
                [](const Files&) { return std::string("The import failed: Out of memory."); }},
        Refusal{"ErrorInTheDialog",
                [](CScriptedDriver& d, const Files&) {
                    // The exception starts inside the dialog's own run and has to cross it before
                    // the plug-in catches it; its what() text becomes the end of the message.
                    d.Inspect([](const dialogs::CWindow&)
                              { throw std::runtime_error("the driver broke"); });
                },
                [](const Files&) { return std::string("The import failed: the driver broke"); }}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Looks at the dialog before anything is typed, then leaves it with Escape. The result of the run
// is not checked here, only what the driver recorded of the dialog.
TEST(ImportCommand, DialogComesUpEmptyWithThePlugInsResourcesCurrent)
{
    std::string moduleName;
    CScriptedDriver driver;
    // The plug-in's module can be seen as current only while the dialog is up, since the run
    // restores the host's module afterwards. So the name is copied out from inside the dialog.
    driver
        .Inspect([&](const dialogs::CWindow&)
                 { moduleName = std::string(dialogs::CurrentModule()->name); })
        .PressEscape();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = EmptyHost();
    RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(moduleName, "Vornick");
    ASSERT_EQ(driver.Shown().size(), 1u);
    const CScriptedDriver::ShownDialog& shown = driver.Shown()[0];
    EXPECT_EQ(shown.caption, kCaption);
    EXPECT_EQ(shown.focusId, IDC_FILENAME);
    // Each entry pairs a control's id with its text. at() throws if the dialog has fewer controls,
    // where [] would read past the end.
    EXPECT_EQ(shown.texts.at(1), std::make_pair(IDC_FILENAME, std::string()));
    EXPECT_TRUE(shown.ticked.empty()) << "the joints box comes up unticked";
    // Centred on the screen, having no owner.
    const dialogs::Rect screen = dialogs::ScreenRect();
    // left + right is twice the dialog's centre and, with the screen starting at 0, screen.right
    // is twice the screen's. An odd remainder cannot be split evenly, hence the 1: a dialog 301
    // wide on a screen of 1000 may lie from 349 to 650, which sums to 999.
    EXPECT_LE(std::abs(shown.rect.left + shown.rect.right - screen.right), 1);
    EXPECT_LE(std::abs(shown.rect.top + shown.rect.bottom - screen.bottom), 1);
}

// Follows a path from the file dialog through the edit box into the import, then checks what the
// file dialog was asked for.
TEST(ImportCommand, BrowsingFillsTheBoxWithTheFullPath)
{
    const Files& files = TheFiles();
    std::string boxAfterBrowse;
    CScriptedDriver driver;
    // The box is read between choosing the file and pressing OK, while the dialog's window still
    // exists.
    driver.Click(IDC_BROWSE)
        .ChooseFile(files.browsedTyped)
        .Inspect([&](const dialogs::CWindow& w) { boxAfterBrowse = w.Find(IDC_FILENAME)->text; })
        .Click(IDOK);
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = EmptyHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, 0);
    // The name was chosen without its extension, so equality with the full path shows that the
    // default extension was added.
    EXPECT_EQ(boxAfterBrowse, files.browsed);
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    const dialogs::OpenFileRequest& request = driver.FileRequests()[0];
    EXPECT_EQ(request.defaultExt, "ABC");
    EXPECT_EQ(request.flags, 0x1800u);
    EXPECT_EQ(request.initialName, "");
    // As in the Windows file dialog, the filters count from one, so 1 selects the ABC filter,
    // which is filters[0] below.
    EXPECT_EQ(request.filterIndex, 1);
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, "LithTech ABC Files (*.ABC)");
    EXPECT_EQ(request.filters[0].pattern, "*.ABC");
    EXPECT_EQ(request.filters[1].description, "LithTech LTA Files (*.LTA)");
    EXPECT_EQ(request.filters[1].pattern, "*.LTA");
    EXPECT_EQ(request.filters[2].description, "All Files (*.*)");
    EXPECT_EQ(request.filters[2].pattern, "*.*");
}

// The host is occupied at the start and the sizes below are exact, so a material or mesh left over
// from the old model would fail the test.
TEST(ImportCommand, SuccessReplacesTheHostModel)
{
    CScriptedDriver driver;
    driver.Type(IDC_FILENAME, TheFiles().good).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.moduleAfter, &kHostModule);
    EXPECT_TRUE(driver.Messages().empty());
    const HostModel& model = msHost_View(host.get());
    ASSERT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.materials[0].name, "Texture");
    EXPECT_EQ(model.materials[0].diffuse, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(model.materials[0].diffuseTexture, "Load your texture here");
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_EQ(model.meshes[0].name, "root");
    EXPECT_EQ(model.meshes[1].name, "child");
}

// What the LTA reader skipped is shown as the import's other warnings are, one box each, in the
// order the reader met them; the model is imported all the same.
TEST(ImportCommand, AnLtaFileImportsAndShowsWhatItsReaderSkipped)
{
    // A text that mixes what the reader imports with nodes it skips, so one import has both a mesh
    // and warnings to show.
    const std::string text = fixture::lta::EveryNodeKind();
    const std::string path =
        fixture::WriteTempFile(fixture::Bytes(text.begin(), text.end()), "every kind.lta");
    CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    // Skipped nodes do not make the import fail: the result is 0 although a box is shown.
    EXPECT_EQ(RunWith(*plugIn, host.get(), driver).result, 0);
    ASSERT_EQ(msHost_View(host.get()).meshes.size(), 1u);
    EXPECT_EQ(msHost_View(host.get()).meshes[0].name, "body");
    // Comparing the whole list checks the number of boxes along with their text. The lines inside
    // the box run 38, 39, 10, 27: the order in which the reader met them, not that of the file.
    std::vector<std::string> shown;
    for (const auto& message : driver.Messages())
        shown.push_back(message.text);
    // One box, a line for each thing skipped.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Line 38 of the LTA file holds a node (add-node-obb-list ...) of a kind "
                         "Vornick does not know; it was skipped.\n"
                         "Line 39 of the LTA file holds a node (frobnicate ...) of a kind Vornick "
                         "does not know; it was skipped.\n"
                         "Line 10 of the LTA file holds a node (obb ...) of a kind Vornick does "
                         "not know; it was skipped.\n"
                         "Line 27 of the LTA file gives the shape \"body\" more than one texture "
                         "index; only the first was imported."}));
}

// The sample's pieces become three meshes over two materials. The "head" piece ties the two
// together: its mesh has material index 1, which is the material named "Texture 2".
TEST(ImportCommand, TheVersion12SampleImportsOneMeshPerPiece)
{
    CScriptedDriver driver;
    driver.Type(IDC_FILENAME, VORNICK_SAMPLE12_PATH).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    const RunResult run = RunWith(*plugIn, host.get(), driver);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(driver.Messages().empty());
    const HostModel& model = msHost_View(host.get());
    ASSERT_EQ(model.materials.size(), 2u);
    EXPECT_EQ(model.materials[1].name, "Texture 2");
    ASSERT_EQ(model.meshes.size(), 3u);
    EXPECT_EQ(model.meshes[0].name, "torso");
    EXPECT_EQ(model.meshes[1].name, "head_zTex1");
    EXPECT_EQ(model.meshes[1].materialIndex, 1);
    EXPECT_EQ(model.meshes[2].name, "arms");
    EXPECT_EQ(model.meshes[2].triangles.size(), 24u);
}

// Calls RunPlugIn directly, because RunWith would install a driver that answers the dialog.
TEST(ImportCommand, WithNobodyToAnswerTheDialogNothingIsImported)
{
    // This setting outlives the test, so the last line turns it on again. The checks in between
    // are EXPECTs, since a failing ASSERT would return before that line.
    dialogs::SetTerminalAllowed(false);
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    const std::string before = msHost_JsonText(host.get());
    EXPECT_EQ(plugIn->RunPlugIn(host.get()), -1);
    EXPECT_EQ(msHost_JsonText(host.get()), before);
    // No module was made current here, so null is the state the plug-in has to restore.
    EXPECT_EQ(dialogs::CurrentModule(), nullptr);
    dialogs::SetTerminalAllowed(true);
}

} // namespace
