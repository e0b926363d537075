// The import's warnings in the modeller: after a successful import one box lists them all, in the
// converter's words, one a line.
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/plugin/PlugInModule.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "import/RunImport.h"
#include "modellib/LinkedJointFunctions.h"
#include "plugin/WarningBox.h"
#include "plugin/resource.h"
#include "words/ImportWarnings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using namespace plugintest;
using dialogs::CScriptedDriver;

// The version-12 sample without the child model its ChildModels section names, and with the
// second and third keys of "Wave" at the same time.
std::string WriteModelWithWarnings(const std::string& folder)
{
    fixture::pieces::Model model = fixture::pieces::PiecesSampleModel();
    model.animations[1].keys[2].timeMs = model.animations[1].keys[1].timeMs;
    const fixture::Bytes bytes = model.Build();
    const std::string path = folder + "/parent.abc";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The lines the converter prints for the import of `path` with joints.
std::vector<std::string> ConvertersLines(const std::string& path)
{
    const msJointFunctions functions = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    options.childModels = true;
    options.jointFunctions = &functions;
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    HostPtr host = EmptyHost();
    const ImportOutcome outcome =
        RunImport(ImportInput::Streamed(path), options, {geometry, pieces}, host.get());
    EXPECT_TRUE(outcome.Imported());
    return ImportWarningLines(outcome);
}

TEST(WarningsBox, OneBoxListsEveryWarningInTheConvertersWords)
{
    const std::string folder = CTempFolder("warnings box");
    const std::string path = WriteModelWithWarnings(folder);
    CScriptedDriver driver;
    driver.Check(IDC_JOINTS).Type(IDC_FILENAME, path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = OccupiedHost();
    EXPECT_EQ(RunWith(*plugIn, host.get(), driver).result, 0);
    EXPECT_FALSE(msHost_View(host.get()).bones.empty());
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "LithTech ABC Importer");
    EXPECT_EQ(driver.Messages()[0].text,
              "the key times of the animation \"Wave\" do not increase; each is made at least 1 "
              "ms later than the one before\n"
              "child model \"/base.abc\" left out: no file \"base.abc\" in " +
                  folder);
    EXPECT_EQ(driver.Messages()[0].text, WarningBoxText(ConvertersLines(path)));
}

TEST(WarningsBox, UntickedTheChildModelsAreNotLookedForAndNoBoxShows)
{
    const std::string path = WriteModelWithWarnings(CTempFolder("no warnings box"));
    CScriptedDriver driver;
    driver.Type(IDC_FILENAME, path).PressEnter();
    PlugInPtr plugIn = NewPlugIn();
    HostPtr host = EmptyHost();
    EXPECT_EQ(RunWith(*plugIn, host.get(), driver).result, 0);
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_TRUE(driver.Problems().empty());
}

} // namespace
