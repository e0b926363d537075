/*
 * Starts a program in a forked child whose standard streams are redirected to files, waits for it,
 * then reads the files back into a ProgramRun. Files rather than pipes let the child write any
 * amount while the parent only waits. RunAbcImport is the same run with the program fixed by the
 * build.
 */
#include "tests/support/RunProgram.h"

#include "tests/support/HostFixtures.h"
#include "tests/support/TestFiles.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdoutTo)
{
    // Parallel test processes keep their captures apart by process id.
    const std::string base = CTempFolder("run-" + std::to_string(getpid()));
    const std::string out = stdoutTo.empty() ? base + "/out" : stdoutTo;
    const std::string errors = base + "/err";
    const pid_t child = fork();
    if (child == 0)
    {
        const int in = open("/dev/null", O_RDONLY);
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, STDIN_FILENO);
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // execv does not search PATH and returns only on failure. _exit then ends the child
        // without running the test program's exit handlers, and the parent sees status 127.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return run;
    // A program ended by a signal has no exit status and is reported as -1, like a failed fork or
    // wait above.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdoutTo.empty())
        run.out = tooltest::ReadFile(out);
    run.errors = tooltest::ReadFile(errors);
    return run;
}

AbcImportRun RunAbcImport(const std::vector<std::string>& args)
{
    return RunProgram(ABCIMPORT_PATH, args);
}
