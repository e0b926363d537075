// A window as the framework sees it, with the table-driven message map of its class.
#ifndef VORNICK_FRAMEWORK_CWND_H
#define VORNICK_FRAMEWORK_CWND_H

#include "framework/AfxWin.h"
#include "framework/CObject.h"
#include "framework/CString.h"

#include <span>

class CWnd;

// What a dialog's data exchange works on: the window and the direction.
class CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// A message handler: no arguments, no result.
typedef void (CWnd::*AFX_PMSG)();

// One row of a message map. For WM_COMMAND, `code` is the notification code and `firstId` to
// `lastId` the control ids it applies to; other messages match on `message` alone.
struct AFX_MSGMAP_ENTRY
{
    UINT message;
    UINT code;
    UINT firstId;
    UINT lastId;
    AFX_PMSG handler;
};

// A class's message map: its own rows, searched in order, then its base class's map.
struct AFX_MSGMAP
{
    const AFX_MSGMAP* baseMap;
    std::span<const AFX_MSGMAP_ENTRY> entries;
};

// Turns a derived class's handler into a message-map handler.
template <class T> AFX_PMSG AfxHandler(void (T::*handler)())
{
    return static_cast<AFX_PMSG>(handler);
}

class CWnd : public CObject
{
public:
    CWnd() = default;
    ~CWnd() override = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Centres the window on `alternateOwner`, else on its owner, else on the screen.
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // Fills `text` with the whole text of the child control `id`; the result is its length.
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemText(int id, LPCTSTR text);
    // The state of the child check box `id`: BST_CHECKED or BST_UNCHECKED.
    UINT IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, UINT check);

    // Delivers a message: the message maps first, from this class down to CWnd's; the result is
    // what the backend's window procedure returns (FALSE: nobody handled it).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

    // Runs the first handler the message maps name for the message; FALSE when none does.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam);
};

#endif
