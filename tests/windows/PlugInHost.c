/* A host for the plug-in DLLs written in C, so that it calls the plug-in object exactly as code
   built by Microsoft's compiler does: slot 0 of the object's table is the scalar deleting
   destructor and slots 1 to 3 are the interface's members, all __thiscall with the object in ECX.

   Usage: PlugInHost [--expect RESULT] [--out FILE.json] [--heap] [--window] [--export] PLUGIN.dll
                     [STEP...]
   The steps drive the plug-in's windows (see UiRobot.h). With --window the host has a main window,
   active when RunPlugIn is called, as the modeller's is. With --export the plug-in must be the
   exporter (kind 2, the exporter's caption), otherwise the importer (kind 1). Exit status 0 when
   every check held. */
#include "UiRobot.h"
#include "modellib/msHost.h"

#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

typedef void(__thiscall* DeletingDestructorSlot)(void* self, unsigned flags);
typedef int(__thiscall* GetPlugInKindSlot)(void* self);
typedef const char*(__thiscall* GetPlugInTitleSlot)(void* self);
typedef int(__thiscall* RunPlugInSlot)(void* self, msModel* model);
typedef void* (*CreatePlugInExport)(void);

typedef struct
{
    int expected;
    const char* outPath;
    int checkHeap;
    int withWindow;
    int exporter;
    const char* plugInPath;
    char** steps;
    int stepCount;
} Options;

static void** Slots(void* object)
{
    return *(void***)object;
}

static int ParseOptions(int argc, char** argv, Options* options)
{
    int i = 1;
    memset(options, 0, sizeof *options);
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i)
    {
        if (strcmp(argv[i], "--expect") == 0 && i + 1 < argc)
            options->expected = atoi(argv[++i]);
        else if (strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            options->outPath = argv[++i];
        else if (strcmp(argv[i], "--heap") == 0)
            options->checkHeap = 1;
        else if (strcmp(argv[i], "--window") == 0)
            options->withWindow = 1;
        else if (strcmp(argv[i], "--export") == 0)
            options->exporter = 1;
        else
            return 0;
    }
    if (i >= argc)
        return 0;
    options->plugInPath = argv[i++];
    options->steps = argv + i;
    options->stepCount = argc - i;
    return 1;
}

/* Bytes in use on the C library's heap, which the plug-in's allocations come from as well. */
static long HeapBytesInUse(void)
{
    _HEAPINFO entry;
    long used = 0;
    entry._pentry = NULL;
    while (_heapwalk(&entry) == _HEAPOK)
    {
        if (entry._useflag == _USEDENTRY)
            used += (long)entry._size;
    }
    return used;
}

static int CheckIdentity(void* plugIn, const Options* options)
{
    void** slots = Slots(plugIn);
    int kind = ((GetPlugInKindSlot)slots[1])(plugIn);
    const char* title = ((GetPlugInTitleSlot)slots[2])(plugIn);
    int expectedKind = options->exporter ? 2 : 1;
    printf("kind: %d\ntitle: %s\n", kind, title);
    if (kind != expectedKind || strcmp(title, "LithTech ABC...") != 0)
    {
        printf("host: expected kind %d and the title \"LithTech ABC...\"\n", expectedKind);
        return 0;
    }
    if (((GetPlugInTitleSlot)slots[2])(plugIn) != title)
    {
        printf("host: the title moved between two calls\n");
        return 0;
    }
    return 1;
}

static void PumpMessages(void)
{
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

/* Activation reaches a window through the window system's events, so it is waited for. */
static int WaitActive(HWND window)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < WAIT_MS;)
    {
        PumpMessages();
        if (GetActiveWindow() == window)
            return 1;
        Sleep(POLL_MS);
    }
    printf("host: timed out after %d s waiting for the main window to be active (the active "
           "window is %p)\n",
           WAIT_MS / 1000, (void*)GetActiveWindow());
    return 0;
}

static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

/* A main window away from the middle of the screen, so that a dialog centred on it is told apart
   from one centred on the screen. */
static HWND CreateMainWindow(void)
{
    WNDCLASSA windowClass;
    HWND window;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "PlugInHostMain";
    if (!RegisterClassA(&windowClass))
        return NULL;
    window = CreateWindowA("PlugInHostMain", "Plug-in host", WS_OVERLAPPEDWINDOW, 40, 30, 560, 420,
                           NULL, NULL, windowClass.hInstance, NULL);
    if (window == NULL)
        return NULL;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    return WaitActive(window) ? window : NULL;
}

/* Once the plug-in's windows have gone, the main window takes input again and has the activation
   back. */
static int CheckMainWindowBack(HWND window)
{
    if (!IsWindowEnabled(window))
    {
        printf("host: the main window is still disabled after RunPlugIn\n");
        return 0;
    }
    return WaitActive(window);
}

/* One RunPlugIn with the robot driving the windows it brings up. */
static int RunOnce(void* plugIn, msModel* model, const Options* options, HWND mainWindow)
{
    UiRobot robot;
    HANDLE runDone = CreateEventA(NULL, TRUE, FALSE, NULL);
    int result;
    int robotOk;
    UiRobot_Start(&robot, options->steps, options->stepCount, runDone, mainWindow,
                  options->exporter ? "LithTech ABC Exporter" : "LithTech ABC Importer");
    result = ((RunPlugInSlot)Slots(plugIn)[3])(plugIn, model);
    SetEvent(runDone);
    robotOk = UiRobot_Finish(&robot);
    CloseHandle(runDone);
    printf("result: %d\n", result);
    if (result != options->expected)
    {
        printf("host: expected the result %d\n", options->expected);
        return 0;
    }
    return robotOk && (mainWindow == NULL || CheckMainWindowBack(mainWindow));
}

/* A model that already holds a material and a mesh, so that a refused import can be seen to keep
   them. */
static msModel* MakeHostModel(void)
{
    msModel* model = msHost_CreateModel();
    msMaterial_SetName(msModel_GetMaterialAt(model, msModel_AddMaterial(model)), "Old");
    msMesh_SetName(msModel_GetMeshAt(model, msModel_AddMesh(model)), "Old");
    return model;
}

static int CheckUntouched(const msModel* model)
{
    if (msHost_GetMaterialCount(model) == 1 && msHost_GetMeshCount(model) == 1)
        return 1;
    printf("host: the refused import changed the host model (%d materials, %d meshes)\n",
           msHost_GetMaterialCount(model), msHost_GetMeshCount(model));
    return 0;
}

static int Cycle(CreatePlugInExport create, msModel* model, const Options* options, HWND mainWindow)
{
    void* plugIn = create();
    int ok;
    if (plugIn == NULL)
    {
        printf("host: CreatePlugIn returned null\n");
        return 0;
    }
    ok = CheckIdentity(plugIn, options) && RunOnce(plugIn, model, options, mainWindow) &&
         CheckIdentity(plugIn, options);
    ((DeletingDestructorSlot)Slots(plugIn)[0])(plugIn, 1u);
    return ok;
}

int main(int argc, char** argv)
{
    Options options;
    HMODULE module;
    CreatePlugInExport create;
    msModel* model;
    HWND mainWindow = NULL;
    int ok;

    setvbuf(stdout, NULL, _IONBF, 0);
    if (!ParseOptions(argc, argv, &options))
    {
        printf("usage: PlugInHost [--expect RESULT] [--out FILE.json] [--heap] [--window] "
               "[--export] PLUGIN.dll [STEP...]\n");
        return 2;
    }
    /* As the modeller does: the plug-in's own folder is searched for the DLLs it needs. */
    module = LoadLibraryExA(options.plugInPath, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == NULL)
    {
        printf("host: cannot load %s (error %lu)\n", options.plugInPath, GetLastError());
        return 2;
    }
    create = (CreatePlugInExport)(void (*)(void))GetProcAddress(module, "CreatePlugIn");
    if (create == NULL)
    {
        printf("host: %s does not export CreatePlugIn\n", options.plugInPath);
        return 2;
    }

    if (options.withWindow && (mainWindow = CreateMainWindow()) == NULL)
    {
        printf("host: cannot bring up an active main window\n");
        return 2;
    }
    model = MakeHostModel();
    if (options.checkHeap)
    {
        /* The first cycle fills the C library's and the system's own caches; the second must
           give back every byte it takes. */
        long before;
        long after;
        ok = Cycle(create, model, &options, mainWindow);
        before = HeapBytesInUse();
        ok = ok && Cycle(create, model, &options, mainWindow);
        after = HeapBytesInUse();
        printf("heap: %ld bytes in use before, %ld after\n", before, after);
        if (ok && after != before)
        {
            printf("host: create, import and delete left %ld bytes behind\n", after - before);
            ok = 0;
        }
    }
    else
    {
        ok = Cycle(create, model, &options, mainWindow);
    }
    if (ok && options.expected != 0)
        ok = CheckUntouched(model);
    if (ok && options.outPath != NULL && !msHost_WriteJson(model, options.outPath))
    {
        printf("host: cannot write %s\n", options.outPath);
        ok = 0;
    }
    msHost_FreeModel(model);
    FreeLibrary(module);
    if (mainWindow != NULL)
        DestroyWindow(mainWindow);
    return ok ? 0 : 1;
}
