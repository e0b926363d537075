/*
 * Runs abcimport through the shell with every argument quoted, sends its two output streams to
 * files, and returns their text with the exit status.
 */
#include "tests/tools/converter/RunAbcImport.h"

#include "tests/tools/converter/HostFixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Inside single quotes only the quote itself is special to the shell, so it is written by closing,
// escaping and reopening: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

AbcImportRun RunAbcImport(const std::vector<std::string>& args)
{
    // Parallel test processes keep their captures apart by process id.
    const std::string base = CTempFolder("run-" + std::to_string(getpid()));
    std::string command = ShellQuoted(ABCIMPORT_PATH);
    for (const std::string& arg : args)
        command += " " + ShellQuoted(arg);
    command += " </dev/null >" + base + "/out 2>" + base + "/err";
    const int status = std::system(command.c_str());
    AbcImportRun run;
    // std::system returns a wait status, from which the exit code must be extracted; -1 marks a
    // run that did not exit normally.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(base + "/out");
    run.errors = Slurp(base + "/err");
    return run;
}
