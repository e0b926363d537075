/*
 * Dispatches window messages through static tables: WindowProc passes each one to OnWndMsg, which
 * searches from the map GetMessageMap returns through its base maps, and CWnd's own map is empty
 * and has no base.
 */
#include "framework/CWnd.h"

void CWnd::DoDataExchange(CDataExchange* dx)
{
    (void)dx;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    static const AFX_MSGMAP map{nullptr, {}};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return OnWndMsg(message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // For WM_COMMAND, a wParam of 0x00010005 splits into code 1 and id 5.
    const UINT code = static_cast<UINT>((wParam >> 16) & 0xFFFF);
    const UINT id = static_cast<UINT>(wParam & 0xFFFF);
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->baseMap)
        for (const AFX_MSGMAP_ENTRY& entry : map->entries)
        {
            if (entry.message != message)
                continue;
            if (message == WM_COMMAND &&
                (entry.code != code || id < entry.firstId || id > entry.lastId))
                continue;
            (this->*entry.handler)();
            // The first match ends the search, so a derived class's row hides its base's.
            return TRUE;
        }
    return FALSE;
}
