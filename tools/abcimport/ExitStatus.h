// abcimport's exit statuses, from best to worst; a run of many files ends with the worst.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXITSTATUS_H
#define VORNICK_TOOLS_ABCIMPORT_EXITSTATUS_H

enum ExitStatus
{
    kExitImported = 0,
    kExitRefused = 1, // refused by the import, cancelled, or a model the format cannot hold
    kExitUsage = 2,   // bad arguments, or the plug-in module cannot be used
    kExitCannotWrite = 3,
};

#endif
