// What the framework keeps for the module it is linked into, on our dialog manager.
#ifndef VORNICK_FRAMEWORK_POSIX_MODULESTATE_H
#define VORNICK_FRAMEWORK_POSIX_MODULESTATE_H

#include "framework/AfxWin.h"

class CWinApp;

struct AFX_MODULE_STATE
{
    HINSTANCE m_hCurrentResourceHandle; // this module's resource table
    CWinApp* m_pCurrentWinApp;          // its application object, while it lives
};

#endif
