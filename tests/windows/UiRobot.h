/* A thread that drives the plug-in's windows of this process with window messages, step by step,
   while the host's thread sits in RunPlugIn. The plug-in's dialog and its message boxes are told
   by the caption they share, the importer's or the exporter's. */
#ifndef VORNICK_TESTS_WINDOWS_UIROBOT_H
#define VORNICK_TESTS_WINDOWS_UIROBOT_H

#include <windows.h>

/* How long the robot and the host wait for a window to come, go or change, and how often they
   look. */
#define WAIT_MS 15000
#define POLL_MS 20

typedef struct UiRobot
{
    char** steps;
    int stepCount;
    HANDLE runDone;  /* set by the host when RunPlugIn has returned */
    HWND mainWindow; /* the host's main window, or null for a host without one */
    HANDLE thread;
    int failed;
} UiRobot;

/* Steps, one per string:
     dialog         wait for the plug-in's dialog; check that its edit box is empty and its joints
                    box (when it has one) unticked, that it is owned by the host's main window,
                    which is disabled, and centred on it (with no main window: owned by none and
                    centred on the screen)
     type=TEXT      put TEXT into the edit box
     joints         click the joints and animations box and wait until it shows the tick
     ok, enter, cancel, esc, close
                    end the plug-in's dialog with its OK button, the Enter key, its Cancel button,
                    the Esc key or its close box, and wait until it has gone
     browse         press ">>"
     pick=PATH      wait for the file dialog (open or save); with a main window, check that the
                    plug-in's dialog owns it and is disabled; type PATH as the file name and
                    confirm it
     save=PATH      the same, without waiting for the file dialog to close: a question follows
     replace=yes, replace=no
                    wait for the file dialog's question whether to replace a file that exists,
                    answer it; after yes wait for the file dialog to close
     pickcancel     the same check as pick, then cancel the file dialog
     edit=TEXT      wait until the edit box holds exactly TEXT
     message=TEXT   wait for a message box with the plug-in's caption and the text TEXT; with a
                    main window, check that it owns the box and is disabled; close the box
     line=TEXT      a line of the next message's text before the message= step's own, which is
                    its last line
     anymessage     the same, whatever its text
   After the last step any further window of the plug-in is a failure. `caption` is that of the
   plug-in's dialog and message boxes. */
void UiRobot_Start(UiRobot* robot, char** steps, int stepCount, HANDLE runDone, HWND mainWindow,
                   const char* caption);

/* Waits for the robot to finish; returns 1 when every step went as expected. */
int UiRobot_Finish(UiRobot* robot);

#endif
