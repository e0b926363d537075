// Runs a program as a user would, standard input from /dev/null, and gives back its exit status
// and what it wrote: the one runner of the tests that start abcimport.
#ifndef VORNICK_TESTS_SUPPORT_RUNPROGRAM_H
#define VORNICK_TESTS_SUPPORT_RUNPROGRAM_H

#include <string>
#include <vector>

struct ProgramRun
{
    int status = -1; // the exit status; -1 when the program did not exit by itself
    std::string out, errors;
};

// `stdoutTo`, when given, is the file standard output goes to (such as /dev/full) in place of
// being captured.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdoutTo = {});

// The abcimport this build made.
using AbcImportRun = ProgramRun;
AbcImportRun RunAbcImport(const std::vector<std::string>& args);

#endif
