/* A host for the plug-in DLLs written in C, so that it calls the plug-in object exactly as code
   built by Microsoft's compiler does: slot 0 of the object's table is the scalar deleting
   destructor and slots 1 to 3 are the interface's members, all __thiscall with the object in ECX.

   Usage: PlugInHost [--out FILE.json] [--heap] [--window] [--empty] RUN [then RUN]...
   where RUN is [--expect RESULT] [--export] PLUGIN.dll [STEP...]
   The runs call their plug-ins one after another on the same host model, as a user imports a
   file and then exports the model; the steps drive the plug-in's windows (see UiRobot.h). With
   --window the host has a main window, active when RunPlugIn is called, as the modeller's is.
   With --export the plug-in must be the exporter (kind 2, the exporter's caption), otherwise the
   importer (kind 1). The model starts with a material and an empty mesh, or with nothing at all
   with --empty. Exit status 0 when every check held. */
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

#define MOST_RUNS 4

typedef struct
{
    int expected;
    int exporter;
    const char* plugInPath;
    char** steps;
    int stepCount;
} Run;

typedef struct
{
    const char* outPath;
    int checkHeap;
    int withWindow;
    int empty;
    Run runs[MOST_RUNS];
    int runCount;
} Options;

static void** Slots(void* object)
{
    return *(void***)object;
}

/* The host's own options, which may stand before any run. */
static int ParseHostOption(int argc, char** argv, int* at, Options* options)
{
    const char* option = argv[*at];
    if (strcmp(option, "--out") == 0 && *at + 1 < argc)
        options->outPath = argv[++*at];
    else if (strcmp(option, "--heap") == 0)
        options->checkHeap = 1;
    else if (strcmp(option, "--window") == 0)
        options->withWindow = 1;
    else if (strcmp(option, "--empty") == 0)
        options->empty = 1;
    else
        return 0;
    return 1;
}

/* One run from argv[*at]: its options, its plug-in and its steps up to "then" or the end. */
static int ParseRun(int argc, char** argv, int* at, Run* run, Options* options)
{
    int i = *at;
    memset(run, 0, sizeof *run);
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i)
    {
        if (strcmp(argv[i], "--expect") == 0 && i + 1 < argc)
            run->expected = atoi(argv[++i]);
        else if (strcmp(argv[i], "--export") == 0)
            run->exporter = 1;
        else if (!ParseHostOption(argc, argv, &i, options))
            return 0;
    }
    if (i >= argc)
        return 0;
    run->plugInPath = argv[i++];
    run->steps = argv + i;
    while (i < argc && strcmp(argv[i], "then") != 0)
        ++i;
    run->stepCount = (int)(argv + i - run->steps);
    *at = i < argc ? i + 1 : i;
    return 1;
}

static int ParseOptions(int argc, char** argv, Options* options)
{
    int i = 1;
    memset(options, 0, sizeof *options);
    while (i < argc)
    {
        if (options->runCount == MOST_RUNS ||
            !ParseRun(argc, argv, &i, &options->runs[options->runCount++], options))
            return 0;
    }
    return options->runCount > 0;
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

static int CheckIdentity(void* plugIn, const Run* options)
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
static int RunOnce(void* plugIn, msModel* model, const Run* options, HWND mainWindow)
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
static msModel* MakeHostModel(int empty)
{
    msModel* model = msHost_CreateModel();
    if (empty)
        return model;
    msMaterial_SetName(msModel_GetMaterialAt(model, msModel_AddMaterial(model)), "Old");
    msMesh_SetName(msModel_GetMeshAt(model, msModel_AddMesh(model)), "Old");
    return model;
}

/* A refused run and every export leave the model as they found it. */
static int CheckUntouched(const msModel* model, int materials, int meshes)
{
    if (msHost_GetMaterialCount(model) == materials && msHost_GetMeshCount(model) == meshes)
        return 1;
    printf("host: the run changed the host model (%d materials, %d meshes, against %d and %d)\n",
           msHost_GetMaterialCount(model), msHost_GetMeshCount(model), materials, meshes);
    return 0;
}

static int Cycle(CreatePlugInExport create, msModel* model, const Run* options, HWND mainWindow)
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

/* Loads the run's plug-in as the modeller does (its own folder is searched for the DLLs it
   needs) and runs it: twice with --heap, the second time giving back every byte it takes. */
static int RunPlugInModule(const Run* run, msModel* model, const Options* options, HWND mainWindow)
{
    HMODULE module = LoadLibraryExA(run->plugInPath, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    CreatePlugInExport create;
    int materials = msHost_GetMaterialCount(model);
    int meshes = msHost_GetMeshCount(model);
    int ok;
    if (module == NULL)
    {
        printf("host: cannot load %s (error %lu)\n", run->plugInPath, GetLastError());
        return 0;
    }
    create = (CreatePlugInExport)(void (*)(void))GetProcAddress(module, "CreatePlugIn");
    if (create == NULL)
    {
        printf("host: %s does not export CreatePlugIn\n", run->plugInPath);
        FreeLibrary(module);
        return 0;
    }
    if (options->checkHeap)
    {
        /* The first cycle fills the C library's and the system's own caches. */
        long before;
        long after;
        ok = Cycle(create, model, run, mainWindow);
        before = HeapBytesInUse();
        ok = ok && Cycle(create, model, run, mainWindow);
        after = HeapBytesInUse();
        printf("heap: %ld bytes in use before, %ld after\n", before, after);
        if (ok && after != before)
        {
            printf("host: create, run and delete left %ld bytes behind\n", after - before);
            ok = 0;
        }
    }
    else
    {
        ok = Cycle(create, model, run, mainWindow);
    }
    if (ok && (run->expected != 0 || run->exporter))
        ok = CheckUntouched(model, materials, meshes);
    FreeLibrary(module);
    return ok;
}

int main(int argc, char** argv)
{
    Options options;
    msModel* model;
    HWND mainWindow = NULL;
    int ok = 1;
    int i;

    setvbuf(stdout, NULL, _IONBF, 0);
    if (!ParseOptions(argc, argv, &options))
    {
        printf(
            "usage: PlugInHost [--out FILE.json] [--heap] [--window] [--empty] RUN [then RUN]...\n"
            "  RUN: [--expect RESULT] [--export] PLUGIN.dll [STEP...]\n");
        return 2;
    }
    if (options.withWindow && (mainWindow = CreateMainWindow()) == NULL)
    {
        printf("host: cannot bring up an active main window\n");
        return 2;
    }
    model = MakeHostModel(options.empty);
    for (i = 0; ok && i < options.runCount; ++i)
        ok = RunPlugInModule(&options.runs[i], model, &options, mainWindow);
    if (ok && options.outPath != NULL && !msHost_WriteJson(model, options.outPath))
    {
        printf("host: cannot write %s\n", options.outPath);
        ok = 0;
    }
    msHost_FreeModel(model);
    if (mainWindow != NULL)
        DestroyWindow(mainWindow);
    return ok ? 0 : 1;
}
