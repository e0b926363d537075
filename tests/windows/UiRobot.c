#include "UiRobot.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define IDC_FILENAME 2004
#define IDC_BROWSE 2005
#define IDC_JOINTS 2006
#define FILE_NAME_BOX 0x47C
/* The file dialog's list of file types (cmb1). */
#define FILE_TYPE_BOX 0x470

typedef enum
{
    ImportDialog,
    MessageBoxWindow,
    FileDialog,
    ReplaceQuestion
} WindowKind;

/* The caption of the plug-in's windows; one robot runs at a time in a host. */
static const char* g_caption = "LithTech ABC Importer";

static const char* KindName(WindowKind kind)
{
    switch (kind)
    {
    case ImportDialog:
        return "the plug-in's dialog";
    case MessageBoxWindow:
        return "a message box of the plug-in";
    case ReplaceQuestion:
        return "the file dialog's question whether to replace the file";
    default:
        return "the file dialog";
    }
}

/* What an enumeration looks for (a control id or a WindowKind) and what it found. */
typedef struct
{
    int key;
    HWND found;
} Search;

/* Returning FALSE ends the enumeration, so the first match is kept; found stays null when no
   descendant has the id. */
static BOOL CALLBACK FindChildById(HWND child, LPARAM param)
{
    Search* search = (Search*)param;
    if (GetDlgCtrlID(child) != search->key)
        return TRUE;
    search->found = child;
    return FALSE;
}

/* Controls of the Explorer-style file dialog may sit one level down, so search every descendant. */
static HWND FindControl(HWND window, int id)
{
    Search search = {id, NULL};
    EnumChildWindows(window, FindChildById, (LPARAM)&search);
    return search.found;
}

static int IsKind(HWND window, WindowKind kind)
{
    char text[256];
    HWND owner = GetWindow(window, GW_OWNER);
    if (FindControl(window, FILE_NAME_BOX) != NULL)
        return kind == FileDialog;
    /* The file dialog's own boxes belong to it. */
    if (owner != NULL && FindControl(owner, FILE_NAME_BOX) != NULL)
        return kind == ReplaceQuestion;
    GetWindowTextA(window, text, sizeof text);
    if (strcmp(text, g_caption) != 0)
        return 0;
    return (FindControl(window, IDC_FILENAME) != NULL) == (kind == ImportDialog);
}

/* A visible dialog-class window of this process: the plug-in's or the system's own. */
static int IsOurDialog(HWND window)
{
    DWORD process = 0;
    char className[64];
    GetWindowThreadProcessId(window, &process);
    /* Dialogs of other processes can be on the desktop at the same time, and a dialog may exist
       before it is shown; neither may be driven. */
    if (process != GetCurrentProcessId() || !IsWindowVisible(window))
        return 0;
    GetClassNameA(window, className, sizeof className);
    return strcmp(className, "#32770") == 0;
}

/* Key -1 takes any of our dialogs, otherwise only those of that kind. */
static BOOL CALLBACK FindTopLevel(HWND window, LPARAM param)
{
    Search* search = (Search*)param;
    if (!IsOurDialog(window) || (search->key >= 0 && !IsKind(window, (WindowKind)search->key)))
        return TRUE;
    search->found = window;
    return FALSE;
}

static HWND FindTop(int key)
{
    Search search = {key, NULL};
    EnumWindows(FindTopLevel, (LPARAM)&search);
    return search.found;
}

/* Polls until a visible window of this kind turns up, so a step may run before the plug-in has
   opened it. Returns null, after printing the reason, when WAIT_MS has passed. */
static HWND WaitFor(WindowKind kind)
{
    /* The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
       gives 0x20, that is 32 ms. */
    for (DWORD start = GetTickCount(); GetTickCount() - start < WAIT_MS;)
    {
        HWND found = FindTop((int)kind);
        if (found != NULL)
            return found;
        Sleep(POLL_MS);
    }
    printf("robot: timed out after %d s waiting for %s\n", WAIT_MS / 1000, KindName(kind));
    return NULL;
}

static int WaitGone(HWND window, WindowKind kind)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < WAIT_MS;)
    {
        /* A hidden window counts as gone too, matching IsOurDialog, which finds only visible ones. */
        if (!IsWindow(window) || !IsWindowVisible(window))
            return 1;
        Sleep(POLL_MS);
    }
    printf("robot: timed out after %d s waiting for %s to close\n", WAIT_MS / 1000, KindName(kind));
    return 0;
}

/* Posted, not sent: a handler may open another modal window, as Browse does, and a send would hold
   the robot until that window closed, though the robot is the one that has to close it. */
static void PressButton(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

/* The keys go through the message queue to the edit box, because the dialog manager turns Enter
   and Escape into commands as it takes messages from the queue. In the last argument 1 is a repeat
   count of one; 0xC0000001 adds the two top bits that mark a key being released. */
static void PressKey(HWND dialog, WPARAM key)
{
    PostMessageA(GetDlgItem(dialog, IDC_FILENAME), WM_KEYDOWN, key, 1);
    PostMessageA(GetDlgItem(dialog, IDC_FILENAME), WM_KEYUP, key, 0xC0000001);
}

static void EditText(HWND dialog, char* text, int size)
{
    /* Emptied first, so that the caller reads an empty string if the control cannot be found. */
    text[0] = '\0';
    SendMessageA(GetDlgItem(dialog, IDC_FILENAME), WM_GETTEXT, (WPARAM)size, (LPARAM)text);
}

/* `window` belongs to `owner` (null: to none), which the system has disabled for it. */
static int CheckOwner(HWND window, HWND owner, WindowKind kind)
{
    HWND found = GetWindow(window, GW_OWNER);
    if (found != owner)
    {
        printf("robot: %s is owned by %p, expected %p\n", KindName(kind), (void*)found,
               (void*)owner);
        return 0;
    }
    if (owner != NULL && IsWindowEnabled(owner))
    {
        printf("robot: the owner of %s is enabled while it is up\n", KindName(kind));
        return 0;
    }
    return 1;
}

/* Checks the state a dialog must open in, so it belongs before any step that types or ticks. When
   the host runs two cycles it replays the same steps, and text or a tick carried over from the
   first would show here. */
static int CheckFreshDialog(HWND dialog, HWND owner)
{
    char text[1024];
    RECT window;
    RECT centre;
    MONITORINFO monitor;
    EditText(dialog, text, sizeof text);
    if (text[0] != '\0')
    {
        printf("robot: the edit box came up holding \"%s\", not empty\n", text);
        return 0;
    }
    if (IsDlgButtonChecked(dialog, IDC_JOINTS) != BST_UNCHECKED)
    {
        printf("robot: the joints box came up ticked\n");
        return 0;
    }
    if (!CheckOwner(dialog, owner, ImportDialog))
        return 0;
    /* The dialog centres on its owner, or with none on the work area of its monitor. */
    GetWindowRect(dialog, &window);
    /* GetMonitorInfoA fails unless the size is filled in beforehand. */
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    centre = monitor.rcWork;
    if (owner != NULL)
        GetWindowRect(owner, &centre);
    /* Left plus right is twice the centre, which avoids halving odd sums. An owner from 40 to 600
       gives 640; a dialog 201 wide placed at 219 to 420 gives 639, so dx is -1. The limit of 2
       thus allows the centres to be one pixel apart. */
    long dx = (window.left + window.right) - (centre.left + centre.right);
    long dy = (window.top + window.bottom) - (centre.top + centre.bottom);
    if (labs(dx) > 2 || labs(dy) > 2)
    {
        printf(
            "robot: the dialog at (%ld,%ld)-(%ld,%ld) is not centred on %s (%ld,%ld)-(%ld,%ld)\n",
            window.left, window.top, window.right, window.bottom,
            owner != NULL ? "the main window" : "the work area", centre.left, centre.top,
            centre.right, centre.bottom);
        return 0;
    }
    return 1;
}

typedef struct
{
    char text[1024];
} StaticText;

/* Goes on past static controls without text, such as one that shows only an icon, and stops at the
   first that has some. */
static BOOL CALLBACK FindStaticText(HWND child, LPARAM param)
{
    char className[64];
    StaticText* out = (StaticText*)param;
    GetClassNameA(child, className, sizeof className);
    if (_stricmp(className, "Static") != 0)
        return TRUE;
    GetWindowTextA(child, out->text, sizeof out->text);
    return out->text[0] == '\0';
}

/* The lines that line= steps gave for the next message box, each ended by a line break: a command
   line holds none, and a Windows path may hold the two characters \n. */
static char pendingLines[1024];

static int AddLine(const char* line)
{
    size_t used = strlen(pendingLines);
    if (used + strlen(line) + 2 > sizeof pendingLines)
    {
        printf("robot: the lines of the message are too long\n");
        return 0;
    }
    strcat(pendingLines, line);
    strcat(pendingLines, "\n");
    return 1;
}

/* The message's text: the pending lines, then `last`; the pending lines are used up. */
static const char* WithPendingLines(const char* last)
{
    static char text[sizeof pendingLines + 1024];
    snprintf(text, sizeof text, "%s%s", pendingLines, last);
    pendingLines[0] = '\0';
    return text;
}

/* The plug-in shows its messages once the import dialog has gone: they belong to the host's main
   window. Without one they belong to whatever window of ours is active, which is not checked. */
static int CloseMessage(const char* expected, HWND mainWindow)
{
    HWND box = WaitFor(MessageBoxWindow);
    StaticText found = {""};
    if (box == NULL || (mainWindow != NULL && !CheckOwner(box, mainWindow, MessageBoxWindow)))
        return 0;
    /* The text has to be read before the button is pressed, since the box is destroyed with its
       controls. It is compared only after the box has closed, so a wrong message does not leave
       the box standing. */
    EnumChildWindows(box, FindStaticText, (LPARAM)&found);
    PressButton(box, IDOK);
    if (!WaitGone(box, MessageBoxWindow))
        return 0;
    printf("robot: message box \"%s\"\n", found.text);
    if (expected != NULL && strcmp(found.text, expected) != 0)
    {
        printf("robot: expected the message \"%s\"\n", expected);
        return 0;
    }
    return 1;
}

/* Polls because the text may arrive only after the file dialog has closed. On a timeout, text
   still holds the last reading for the printout. */
static int WaitEditText(const char* expected)
{
    char text[1024] = "";
    HWND dialog = WaitFor(ImportDialog);
    if (dialog == NULL)
        return 0;
    for (DWORD start = GetTickCount(); GetTickCount() - start < WAIT_MS;)
    {
        EditText(dialog, text, sizeof text);
        if (strcmp(text, expected) == 0)
            return 1;
        Sleep(POLL_MS);
    }
    printf("robot: the edit box holds \"%s\", expected \"%s\"\n", text, expected);
    return 0;
}

/* Without a main window the import dialog owns the file dialog only while it is active, which a
   window of another test can take from it; so only a host with one checks the owner. */
static int AnswerFileDialog(const char* path, HWND mainWindow, int waitGone)
{
    HWND dialog = WaitFor(FileDialog);
    if (dialog == NULL ||
        (mainWindow != NULL && !CheckOwner(dialog, FindTop(ImportDialog), FileDialog)))
        return 0;
    if (path != NULL)
        SendMessageA(FindControl(dialog, FILE_NAME_BOX), WM_SETTEXT, 0, (LPARAM)path);
    PressButton(dialog, path != NULL ? IDOK : IDCANCEL);
    return !waitGone || WaitGone(dialog, FileDialog);
}

/* The file dialog's file types, each description followed by '|', must be `expected`, with the
   first of them selected; the dialog stays up for the next step. */
static int CheckFileTypes(const char* expected)
{
    HWND dialog = WaitFor(FileDialog);
    HWND types;
    char shown[1024] = "";
    LRESULT count;
    if (dialog == NULL || (types = FindControl(dialog, FILE_TYPE_BOX)) == NULL)
        return 0;
    count = SendMessageA(types, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
    {
        char item[256] = "";
        if (SendMessageA(types, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof item)
            return 0;
        SendMessageA(types, CB_GETLBTEXT, (WPARAM)i, (LPARAM)item);
        if (strlen(shown) + strlen(item) + 2 > sizeof shown)
            return 0;
        strcat(shown, item);
        strcat(shown, "|");
    }
    printf("robot: file types \"%s\", selected %d\n", shown,
           (int)SendMessageA(types, CB_GETCURSEL, 0, 0));
    return strcmp(shown, expected) == 0 && SendMessageA(types, CB_GETCURSEL, 0, 0) == 0;
}

/* The question names the file; after No the file dialog stays for another name. */
static int AnswerReplace(const char* answer)
{
    HWND box = WaitFor(ReplaceQuestion);
    HWND fileDialog;
    StaticText found = {""};
    int yes = strcmp(answer, "yes") == 0;
    if (box == NULL)
        return 0;
    fileDialog = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, FindStaticText, (LPARAM)&found);
    printf("robot: question \"%s\"\n", found.text);
    if (strstr(found.text, "exists") == NULL)
    {
        printf("robot: expected a question whether to replace a file that exists\n");
        return 0;
    }
    PressButton(box, yes ? IDYES : IDNO);
    if (!WaitGone(box, ReplaceQuestion))
        return 0;
    return !yes || WaitGone(fileDialog, FileDialog);
}

/* A click as the user makes it, so that the box ticks itself and tells the dialog. */
static int TickJoints(void)
{
    HWND dialog = WaitFor(ImportDialog);
    if (dialog == NULL)
        return 0;
    if (GetDlgItem(dialog, IDC_JOINTS) == NULL)
    {
        printf("robot: the import dialog has no joints box\n");
        return 0;
    }
    PostMessageA(GetDlgItem(dialog, IDC_JOINTS), BM_CLICK, 0, 0);
    /* The click is only posted, so the tick appears some time later. */
    for (DWORD start = GetTickCount(); GetTickCount() - start < WAIT_MS;)
    {
        if (IsDlgButtonChecked(dialog, IDC_JOINTS) == BST_CHECKED)
            return 1;
        Sleep(POLL_MS);
    }
    printf("robot: timed out after %d s waiting for the joints box to show its tick\n",
           WAIT_MS / 1000);
    return 0;
}

/* RunStep passes only five words, so the last branch is "close", which acts as the close command
   of the window menu. Waiting for the dialog to go keeps a following step from finding this one
   again. */
static int EndImportDialog(const char* how)
{
    HWND dialog = WaitFor(ImportDialog);
    if (dialog == NULL)
        return 0;
    if (strcmp(how, "ok") == 0)
        PressButton(dialog, IDOK);
    else if (strcmp(how, "cancel") == 0)
        PressButton(dialog, IDCANCEL);
    else if (strcmp(how, "enter") == 0)
        PressKey(dialog, VK_RETURN);
    else if (strcmp(how, "esc") == 0)
        PressKey(dialog, VK_ESCAPE);
    else
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return WaitGone(dialog, ImportDialog);
}

static int RunStep(const UiRobot* robot, const char* step)
{
    const char* value = strchr(step, '=');
    size_t nameLength = value != NULL ? (size_t)(value - step) : strlen(step);
    char name[32];
    HWND dialog;
    if (nameLength >= sizeof name)
        nameLength = sizeof name - 1;
    memcpy(name, step, nameLength);
    name[nameLength] = '\0';
    if (value != NULL)
        ++value;

    if (strcmp(name, "dialog") == 0)
        return (dialog = WaitFor(ImportDialog)) != NULL &&
               CheckFreshDialog(dialog, robot->mainWindow);
    if (strcmp(name, "type") == 0 && value != NULL)
    {
        if ((dialog = WaitFor(ImportDialog)) == NULL)
            return 0;
        SendMessageA(GetDlgItem(dialog, IDC_FILENAME), WM_SETTEXT, 0, (LPARAM)value);
        return 1;
    }
    if (strcmp(name, "ok") == 0 || strcmp(name, "cancel") == 0 || strcmp(name, "enter") == 0 ||
        strcmp(name, "esc") == 0 || strcmp(name, "close") == 0)
        return EndImportDialog(name);
    if (strcmp(name, "joints") == 0)
        return TickJoints();
    if (strcmp(name, "browse") == 0)
    {
        if ((dialog = WaitFor(ImportDialog)) == NULL)
            return 0;
        PressButton(dialog, IDC_BROWSE);
        return 1;
    }
    if (strcmp(name, "pick") == 0 && value != NULL)
        return AnswerFileDialog(value, robot->mainWindow, 1);
    if (strcmp(name, "types") == 0 && value != NULL)
        return CheckFileTypes(value);
    if (strcmp(name, "save") == 0 && value != NULL)
        return AnswerFileDialog(value, robot->mainWindow, 0);
    if (strcmp(name, "replace") == 0 && value != NULL)
        return AnswerReplace(value);
    if (strcmp(name, "pickcancel") == 0)
        return AnswerFileDialog(NULL, robot->mainWindow, 1);
    if (strcmp(name, "edit") == 0 && value != NULL)
        return WaitEditText(value);
    if (strcmp(name, "message") == 0 && value != NULL)
        return CloseMessage(WithPendingLines(value), robot->mainWindow);
    if (strcmp(name, "line") == 0 && value != NULL)
        return AddLine(value);
    if (strcmp(name, "anymessage") == 0)
        return CloseMessage(NULL, robot->mainWindow);
    printf("robot: unknown step \"%s\"\n", step);
    return 0;
}

/* Closes whatever the plug-in still shows until RunPlugIn returns; when `report` is set, any such
   window is a failure. */
static int SweepUntilDone(UiRobot* robot, int report)
{
    int clean = 1;
    /* The wait doubles as the pause between looks. The loop ends only when runDone is set, so a
       window that opens late is still caught. */
    while (WaitForSingleObject(robot->runDone, POLL_MS) == WAIT_TIMEOUT)
    {
        HWND window = FindTop(-1);
        char caption[256] = "";
        if (window == NULL)
            continue;
        GetWindowTextA(window, caption, sizeof caption);
        if (report)
            printf("robot: unexpected window \"%s\"\n", caption);
        clean = 0;
        PressButton(window, IsKind(window, MessageBoxWindow) ? IDOK : IDCANCEL);
        /* The kind only words the timeout message here. The result is not needed: a window that
           stays is found again on the next pass. */
        WaitGone(window, ImportDialog);
    }
    return clean;
}

static DWORD WINAPI RobotMain(LPVOID param)
{
    UiRobot* robot = (UiRobot*)param;
    for (int i = 0; i < robot->stepCount; ++i)
    {
        if (!RunStep(robot, robot->steps[i]))
        {
            printf("robot: step %d \"%s\" failed\n", i + 1, robot->steps[i]);
            robot->failed = 1;
            /* Without this sweep RunPlugIn would stay in its modal window after a failed step, and
               the host would never get to UiRobot_Finish. */
            SweepUntilDone(robot, 0);
            return 0;
        }
    }
    if (!SweepUntilDone(robot, 1))
        robot->failed = 1;
    return 0;
}

void UiRobot_Start(UiRobot* robot, char** steps, int stepCount, HANDLE runDone, HWND mainWindow,
                   const char* caption)
{
    g_caption = caption;
    robot->steps = steps;
    robot->stepCount = stepCount;
    robot->runDone = runDone;
    robot->mainWindow = mainWindow;
    robot->failed = 0;
    robot->thread = CreateThread(NULL, 0, RobotMain, robot, 0, NULL);
    if (robot->thread == NULL)
    {
        printf("robot: cannot start its thread\n");
        robot->failed = 1;
    }
}

int UiRobot_Finish(UiRobot* robot)
{
    if (robot->thread != NULL)
    {
        /* If RunPlugIn returned with steps left over, the next one can spend a full WAIT_MS
           looking for its window before it fails, so the limit is twice that. */
        if (WaitForSingleObject(robot->thread, WAIT_MS * 2) != WAIT_OBJECT_0)
        {
            printf("robot: did not finish\n");
            robot->failed = 1;
        }
        CloseHandle(robot->thread);
        robot->thread = NULL;
    }
    return !robot->failed;
}
