// abcimport with no input on a terminal: the plug-in's dialog is drawn there and answered from
// the keyboard.
#include "abc/AbcModel.h"
#include "modellib/HostModel.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/support/ImportFile.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TwoNodeModel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using tooltest::Output;
using tooltest::ReadFile;

// A run takes well under a second; one that waits this long for a key it will never get is
// stopped, so that a hang fails here and not at ctest's own limit.
constexpr std::chrono::seconds kRunLimit{20};

struct TerminalRun
{
    int status = -1;
    std::string screen;
};

// Runs abcimport -o `output` (and `option`, when given) on a new terminal whose keyboard gives
// `keys`.
TerminalRun RunOnTerminal(const std::string& output, const std::string& keys,
                          const char* option = nullptr)
{
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0)
    {
        execl(ABCIMPORT_PATH, ABCIMPORT_PATH, "--force", "-o", output.c_str(), option,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    TerminalRun run;
    if (child < 0)
        return run;
    // The terminal keeps typed lines until the program reads them.
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        return run;
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    char buffer[4096];
    while (true)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            kill(child, SIGKILL);
            ADD_FAILURE() << "abcimport still ran after " << kRunLimit.count()
                          << " s on the terminal, which showed:\n"
                          << run.screen;
            break;
        }
        pollfd terminal{master, POLLIN, 0};
        const int ready = poll(&terminal, 1, static_cast<int>(left.count()));
        if (ready <= 0)
        {
            if (ready == 0 || errno == EINTR)
                continue;
            break;
        }
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0)
            run.screen.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break; // the program has ended and closed the terminal
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(AbcImportOnATerminal, TypedPathImports)
{
    const std::string input =
        fixture::WriteTempFile(plugintest::TwoNodeModel(2, 3).Build(), "typed on terminal.abc");
    const std::string output = Output("terminal" + std::to_string(getpid()) + ".json");
    const TerminalRun run = RunOnTerminal(output, input + "\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_NE(run.screen.find("LithTech ABC Importer"), std::string::npos);
    EXPECT_NE(run.screen.find("Filename"), std::string::npos);
    HostModelPtr expected = MakeHostModel();
    CAbcModel model;
    ASSERT_EQ(ImportFile(model, input, expected.get()).status, ImportStatus::Imported);
    EXPECT_EQ(ReadFile(output), msHost_JsonText(expected.get()));
}

TEST(AbcImportOnATerminal, TheJointsBoxTickedThereGivesTheJoints)
{
    const std::string input =
        fixture::WriteTempFile(plugintest::TwoNodeModel(2, 3).Build(), "joints on terminal.abc");
    const std::string output = Output("terminal joints" + std::to_string(getpid()) + ".json");
    const TerminalRun run = RunOnTerminal(output, ":joints\n" + input + "\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_NE(run.screen.find("[x] Joints and animations"), std::string::npos) << run.screen;
    EXPECT_NE(ReadFile(output).find("\"bones\":[{\"name\":\"root\",\"parent\":\"\""),
              std::string::npos);
}

TEST(AbcImportOnATerminal, JointsOptionIsLeftToTheBox)
{
    const TerminalRun run = RunOnTerminal(Output("unused.json"), "", "--joints");
    EXPECT_EQ(run.status, 2) << run.screen;
    EXPECT_NE(run.screen.find("has a joints box of its own"), std::string::npos) << run.screen;
}

TEST(AbcImportOnATerminal, RefusalIsShownInAMessageBoxThere)
{
    const std::string missing = Output("no such file " + std::to_string(getpid()) + ".abc");
    // The path, then Enter to close the message box.
    const TerminalRun run = RunOnTerminal(Output("unused.json"), missing + "\n\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen.find("Error Opening: " + missing), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("abcimport: nothing imported"), std::string::npos);
}

TEST(AbcImportOnATerminal, EndOfInputIsCancel)
{
    const TerminalRun run =
        RunOnTerminal(Output("cancelled" + std::to_string(getpid()) + ".json"), "\x04");
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_FALSE(fs::exists(Output("cancelled" + std::to_string(getpid()) + ".json")));
}

} // namespace
