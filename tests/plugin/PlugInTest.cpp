// The plug-in object as the host sees it: the module's one export, kind and title, independent
// objects, and objects used on several threads at once.
#include "tests/fixtures/AbcFixture.h"
#include "tests/plugin/PlugInModule.h"
#include "tests/support/TwoNodeModel.h"

#include "plugin/resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace
{

using namespace plugintest;

std::string TwoNodeFile(const std::string& name)
{
    return fixture::WriteTempFile(TwoNodeModel(1, 3).Build(), name);
}

// Sixteen bytes and nothing after them. It still imports with result 0 and no message, which
// ImportTyped requires, so it serves as the leanest model to compare with richer ones.
std::string HeaderOnlyFile()
{
    return fixture::WriteTempFile(
        {0x06, 0x00, 'H', 'e', 'a', 'd', 'e', 'r', 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
        "header only.abc");
}

// Lists the module's dynamic symbols with nm. Any further exported name makes the list longer and
// fails the comparison.
TEST(CPlugInModule, ExportsOnlyCreatePlugIn)
{
    std::FILE* nm = popen("nm -D --defined-only '" VORNICK_PLUGIN_PATH "'", "r");
    ASSERT_NE(nm, nullptr);
    std::vector<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, nm))
    {
        std::string text(line);
        text.erase(text.find_last_not_of("\n") + 1);
        // The name is what follows the last blank: "0000000000001234 T CreatePlugIn" gives
        // "CreatePlugIn".
        names.push_back(text.substr(text.find_last_of(' ') + 1));
    }
    // A failing nm would leave the list empty, so its exit status is checked before the names are.
    ASSERT_EQ(pclose(nm), 0);
    EXPECT_EQ(names, std::vector<std::string>{"CreatePlugIn"});
}

// Runs one successful import and one cancelled dialog in between. The title is compared as a
// pointer too, so a host that keeps the pointer can go on using it.
TEST(PlugInObject, KindAndTitleStayTheSameAcrossRuns)
{
    PlugInPtr plugIn = NewPlugIn();
    ASSERT_TRUE(plugIn);
    const char* title = plugIn->GetPlugInTitle();
    EXPECT_STREQ(title, "LithTech ABC...");
    EXPECT_EQ(plugIn->GetPlugInKind(), 1);
    ImportTyped(*plugIn, TwoNodeFile("kind.abc"));
    dialogs::CScriptedDriver cancel;
    cancel.PressEscape();
    HostPtr host = EmptyHost();
    RunWith(*plugIn, host.get(), cancel);
    EXPECT_EQ(plugIn->GetPlugInKind(), 1);
    EXPECT_EQ(plugIn->GetPlugInTitle(), title);
    EXPECT_STREQ(plugIn->GetPlugInTitle(), "LithTech ABC...");
}

TEST(PlugInObject, EachCallMakesANewObject)
{
    PlugInPtr first = NewPlugIn();
    PlugInPtr second = NewPlugIn();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Compares addresses, not texts: both objects are alive, so each must hold its own title.
    EXPECT_NE(first->GetPlugInTitle(), second->GetPlugInTitle());
}

// Sets up the driver and the module by hand, because RunWith would first ask for the JSON of the
// host, which is null here. The script stays unplayed, as no dialog may open.
TEST(PlugInObject, NullHostModelShowsNothing)
{
    PlugInPtr plugIn = NewPlugIn();
    dialogs::CScriptedDriver driver;
    driver.Type(IDC_FILENAME, HeaderOnlyFile()).PressEnter();
    dialogs::CScopedFrontEnd scope(driver);
    const HINSTANCE before = dialogs::SetCurrentModule(&kHostModule);
    EXPECT_EQ(plugIn->RunPlugIn(nullptr), -1);
    EXPECT_EQ(dialogs::SetCurrentModule(before), &kHostModule);
    EXPECT_TRUE(driver.Shown().empty());
    EXPECT_TRUE(driver.Messages().empty());
}

// The rich file goes first, so anything the object kept from it would show up in the import of the
// lean one.
TEST(PlugInObject, SecondImportGivesWhatAFreshObjectGives)
{
    const std::string rich = TwoNodeFile("rich.abc");
    const std::string lean = HeaderOnlyFile();
    PlugInPtr used = NewPlugIn();
    ImportTyped(*used, rich);
    const std::string again = ImportTyped(*used, lean);
    PlugInPtr fresh = NewPlugIn();
    EXPECT_EQ(again, ImportTyped(*fresh, lean));
}

TEST(PlugInObject, ObjectsKeepTheirOwnModels)
{
    const std::string rich = TwoNodeFile("own.abc");
    const std::string lean = HeaderOnlyFile();
    PlugInPtr a = NewPlugIn();
    PlugInPtr b = NewPlugIn();
    const std::string leanFresh = ImportTyped(*b, lean);
    const std::string richResult = ImportTyped(*a, rich);
    EXPECT_NE(richResult, leanFresh);
    // b never saw the rich file, and a's load did not reach into b.
    EXPECT_EQ(ImportTyped(*b, lean), leanFresh);
}

// Imports each file alone first, then both at once on two threads with twenty rounds each, and
// expects the same JSON and no messages.
TEST(PlugInObject, ThreadsRunTheirOwnImports)
{
    const std::string files[2] = {TwoNodeFile("thread 0.abc"), HeaderOnlyFile()};
    std::string alone[2];
    for (int i = 0; i < 2; ++i)
        alone[i] = ImportTyped(*NewPlugIn(), files[i]);

    std::string together[2];
    // Starts at 1 so that a thread which stores nothing fails the check for 0.
    std::size_t messages[2] = {1, 1};
    std::vector<std::thread> threads;
    // i is captured by value because the loop goes on while the thread runs. Each thread writes
    // only the elements at its own i, so the arrays need no lock.
    for (int i = 0; i < 2; ++i)
        threads.emplace_back(
            [&, i]
            {
                PlugInPtr plugIn = NewPlugIn();
                for (int round = 0; round < 20; ++round)
                {
                    dialogs::CScriptedDriver driver;
                    driver.Type(IDC_FILENAME, files[i]).PressEnter();
                    HostPtr host = EmptyHost();
                    const RunResult run = RunWith(*plugIn, host.get(), driver);
                    together[i] = run.hostAfter;
                    messages[i] = driver.Messages().size();
                }
            });
    // The results may be read only after both threads have been joined.
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(together[i], alone[i]);
        EXPECT_EQ(messages[i], 0u);
    }
}

} // namespace
