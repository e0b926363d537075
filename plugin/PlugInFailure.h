// The message box for an exception that reached a plug-in's boundary, which the host knows nothing
// of.
#ifndef VORNICK_PLUGIN_PLUGINFAILURE_H
#define VORNICK_PLUGIN_PLUGINFAILURE_H

#include "framework/CString.h"

#include <exception>

// Shows "The <action> of <path> failed: <reason>" ("The <action> failed: ..." before a path was
// given). Never throws: when not even the box can be shown, the caller's -1 still tells the host.
void ShowPlugInFailure(const std::exception_ptr& error, const char* action, const CString& path);

#endif
