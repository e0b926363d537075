// The window that a modal dialog, a file dialog or a message box of ours belongs to.
#ifndef VORNICK_FRAMEWORK_WIN32_DIALOGOWNER_H
#define VORNICK_FRAMEWORK_WIN32_DIALOGOWNER_H

#include "framework/CWnd.h"

// `parent`'s window when one is given. Otherwise, as the application framework does for a
// dialog without a parent, the last active popup of the top-level window above the thread's
// active window: the host's main window or the dialog it already shows. Null when the thread has
// no active window, and the dialog then stands on the screen alone.
HWND DialogOwner(const CWnd* parent);

#endif
