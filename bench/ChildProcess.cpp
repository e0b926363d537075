/*
 * Runs a program to its end, capturing its standard output through a pipe and noting whether it
 * succeeded. Failing to make the pipe, start the child or wait for it throws; a child that fails
 * is reported in the result instead.
 */
#include "bench/ChildProcess.h"

#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench
{

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers refer into `words`, which must stay unchanged until the spawn.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make a pipe for " + program);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int started =
        ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (started != 0)
    {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + program);
    }

    ChildRun run;
    char chunk[4096];
    ssize_t got = 0;
    // The output is drained before the wait, because a child blocked on a full pipe would never
    // exit.
    while ((got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0)
        run.output.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        throw std::runtime_error("lost track of the child process " + program);
    // A child ended by a signal has no exit status and counts as failed.
    run.exitedWithZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace bench
