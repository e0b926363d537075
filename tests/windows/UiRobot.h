/* A thread that drives the plug-in's windows of this process with window messages, step by step,
   while the host's thread sits in RunPlugIn. */
#ifndef VORNICK_TESTS_WINDOWS_UIROBOT_H
#define VORNICK_TESTS_WINDOWS_UIROBOT_H

#include <windows.h>

typedef struct UiRobot
{
    char** steps;
    int stepCount;
    HANDLE runDone; /* set by the host when RunPlugIn has returned */
    HANDLE thread;
    int failed;
} UiRobot;

/* Steps, one per string:
     dialog         wait for the import dialog; check that its edit box is empty and it is centred
     type=TEXT      put TEXT into the edit box
     ok, enter, cancel, esc, close
                    end the import dialog with its OK button, the Enter key, its Cancel button,
                    the Esc key or its close box, and wait until it has gone
     browse         press ">>"
     pick=PATH      wait for the file-open dialog, type PATH as the file name and confirm it
     pickcancel     wait for the file-open dialog and cancel it
     edit=TEXT      wait until the edit box holds exactly TEXT
     message=TEXT   wait for a message box with the plug-in's caption and the text TEXT; close it
     anymessage     wait for a message box with the plug-in's caption, whatever its text; close it
   After the last step any further window of the plug-in is a failure. */
void UiRobot_Start(UiRobot* robot, char** steps, int stepCount, HANDLE runDone);

/* Waits for the robot to finish; returns 1 when every step went as expected. */
int UiRobot_Finish(UiRobot* robot);

#endif
