#include "dialogs/FrontEnd.h"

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
    return t_frontEnd;
}

} // namespace dialogs
