#include "dialogs/FrontEnd.h"

#include "dialogs/TerminalFrontEnd.h"

#include <cstdio>
#include <unistd.h>

namespace dialogs
{

namespace
{

// Each thread has its own driver, so that hosts on several threads script their own dialogs.
thread_local CFrontEnd* t_frontEnd = nullptr;
thread_local bool t_terminalAllowed = true;

} // namespace

CFrontEnd::~CFrontEnd() = default;

CFrontEnd* InstallFrontEnd(CFrontEnd* frontEnd)
{
    CFrontEnd* const previous = t_frontEnd;
    t_frontEnd = frontEnd;
    return previous;
}

void SetTerminalAllowed(bool allowed)
{
    t_terminalAllowed = allowed;
}

CFrontEnd* ActiveFrontEnd()
{
    if (t_frontEnd)
        return t_frontEnd;
    if (!t_terminalAllowed || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return nullptr;
    thread_local CTerminalFrontEnd terminal(stdin, stdout);
    return &terminal;
}

} // namespace dialogs
