// Runs the abcimport program as a user would, with standard input from /dev/null.
#ifndef VORNICK_TESTS_TOOLS_CONVERTER_RUNABCIMPORT_H
#define VORNICK_TESTS_TOOLS_CONVERTER_RUNABCIMPORT_H

#include <string>
#include <vector>

struct AbcImportRun
{
    int status = -1;
    std::string out, errors;
};

AbcImportRun RunAbcImport(const std::vector<std::string>& args);

#endif
