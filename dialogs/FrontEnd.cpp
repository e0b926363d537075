#include "dialogs/FrontEnd.h"

#include "dialogs/TerminalFrontEnd.h"

#include <cstdio>
#include <unistd.h>

namespace dialogs
{

namespace
{

// Each thread has its own driver, so that hosts on several threads script their own dialogs.
thread_local FrontEnd* t_frontEnd = nullptr;
thread_local bool t_terminalAllowed = true;

} // namespace

FrontEnd::~FrontEnd() = default;

FrontEnd* InstallFrontEnd(FrontEnd* frontEnd)
{
    FrontEnd* const previous = t_frontEnd;
    t_frontEnd = frontEnd;
    return previous;
}

void SetTerminalAllowed(bool allowed)
{
    t_terminalAllowed = allowed;
}

FrontEnd* ActiveFrontEnd()
{
    if (t_frontEnd)
        return t_frontEnd;
    if (!t_terminalAllowed || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return nullptr;
    thread_local TerminalFrontEnd terminal(stdin, stdout);
    return &terminal;
}

} // namespace dialogs
