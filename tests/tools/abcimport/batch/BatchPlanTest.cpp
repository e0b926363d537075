// Which files a batch takes, where their results go, and what it shows while it runs.
#include "tools/abcimport/batch/BatchPlan.h"
#include "tests/support/HostFixtures.h"
#include "tools/abcimport/batch/BatchProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// The folders are made first because an ofstream does not create them. The single byte keeps the
// file from being empty; its content is no model.
void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST(BatchPlan, FolderFilesOfAnyCaseKeepTheirFoldersBelowTheInput)
{
    const fs::path in = fs::path(CTempFolder("plan")) / "in";
    Touch(in / "a.abc");
    Touch(in / "sub" / "B.ABC");
    Touch(in / "sub" / "deeper" / "c.Abc");
    Touch(in / "sub" / "readme.txt");
    // A file whose whole name is "abc" has no extension, so it must be left out just like
    // readme.txt; three jobs remain.
    Touch(in / "sub" / "abc");
    const BatchPlan plan = PlanBatch({in.string()}, "out", *FindExportFormat("obj"));
    ASSERT_EQ(plan.problem, "");
    ASSERT_EQ(plan.jobs.size(), 3u);
    EXPECT_EQ(plan.jobs[0].output, "out/a.obj");
    EXPECT_EQ(plan.jobs[1].output, "out/sub/B.obj");
    EXPECT_EQ(plan.jobs[2].output, "out/sub/deeper/c.obj");
    EXPECT_EQ(plan.jobs[2].input, (in / "sub" / "deeper" / "c.Abc").string());
}

// A file named directly goes to the output folder by its stem alone, without the folder it lay in.
// So x/m.abc and y/m.abc both lead to out/m.glb, and the problem names both inputs in the order
// given.
TEST(BatchPlan, TwoInputsForOneOutputAreRefusedBeforeAnythingRuns)
{
    const fs::path folder = CTempFolder("collide");
    Touch(folder / "x" / "m.abc");
    Touch(folder / "y" / "m.abc");
    const BatchPlan plan =
        PlanBatch({(folder / "x" / "m.abc").string(), (folder / "y" / "m.abc").string()}, "out",
                  *FindExportFormat("glb"));
    EXPECT_EQ(plan.problem, (folder / "x" / "m.abc").string() + " and " +
                                (folder / "y" / "m.abc").string() +
                                " would both be written to out/m.glb");
}

TEST(BatchPlan, AFolderWithoutModelsIsAProblem)
{
    const fs::path folder = CTempFolder("empty");
    Touch(folder / "notes.txt");
    EXPECT_EQ(PlanBatch({folder.string()}, "out", *FindExportFormat("glb")).problem,
              "no .abc, .lta or .dtx files found in the inputs");
}

// Plays a fixed run of three files and returns the bytes it printed. The last three numbers of
// Finished are files done, files in all and files refused; the third file fails to be written, and
// the refused count stays at 1.
std::string Shown(bool bar, std::size_t columns = 80)
{
    std::FILE* file = std::tmpfile();
    {
        // The inner scope destroys the progress object before the file is measured and closed, so
        // it cannot print to a closed file.
        const auto progress = MakeBatchProgress(file, bar, 3, columns);
        progress->Started("a.abc");
        progress->Finished("a.abc", kExitRefused, 1, 3, 1);
        progress->Started("b.abc");
        progress->Finished("b.abc", kExitImported, 2, 3, 1);
        progress->Started("c.abc");
        progress->Finished("c.abc", kExitCannotWrite, 3, 3, 1);
        progress->End();
    }
    // The position after the last write is the length of the text; it has to be read before the
    // rewind sets it to 0.
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

TEST(CBatchProgress, PlainLinesSayWhatBecameOfEachFile)
{
    EXPECT_EQ(Shown(false), "[1/3] a.abc: refused\n[2/3] b.abc: imported\n[3/3] c.abc: not "
                            "written\n");
}

TEST(CBatchProgress, TheBarIsRedrawnInPlaceAndClearedAtTheEnd)
{
    const std::string text = Shown(true);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The bar has 30 cells, and one file of three done fills 30 * 1 / 3 = 10 of them.
    const std::string third =
        "[" + std::string(10, '#') + std::string(20, '-') + "] 1/3  refused 1";
    EXPECT_NE(text.find("\r\033[K" + third + "  b.abc"), std::string::npos) << text;
    EXPECT_NE(text.find("[" + std::string(30, '#') + "] 3/3  refused 1"), std::string::npos);
    // The final carriage return and erase sequence are four characters together, hence the length
    // of the tail compared.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\033[K");
}

TEST(CBatchProgress, TheBarFitsTheTerminal)
{
    // The bar and counts take 49 columns and the last one stays empty: 54 leave four for the
    // file name, which then shows its end behind "...".
    const std::string text = Shown(true, 54);
    // The 49 columns are 32 for the bar with its brackets, 4 for " 1/3", 11 for "  refused 1" and
    // 2 spaces before the name. That leaves 54 - 1 - 49 = 4, too few for the five letters of
    // "a.abc". The "\r" right behind the name proves that nothing more was drawn before the next
    // redraw.
    EXPECT_NE(text.find("refused 1  ...c\r"), std::string::npos) << text;
    EXPECT_NE(text.find("refused 0  ...c\r"), std::string::npos) << text;
}

} // namespace
