/*
 * Runs the plug-in's import on a host model, with its dialog answered by a script or on the
 * terminal. The scripted run prepares every answer first, makes the driver the front end only
 * while RunPlugIn runs, and then builds the PlugInRun from the result and what the driver
 * recorded.
 */
#include "tools/abcimport/module/PlugInHost.h"

#include "dialogs/ScriptedDriver.h"
#include "plugin/resource.h"

PlugInRun RunPlugInOnFile(PlugInInterface& plugIn, msModel* host, const std::string& input,
                          bool joints)
{
    dialogs::CScriptedDriver driver;
    // Turns false only when joints are asked for and the inspection finds no auto check box under
    // IDC_JOINTS.
    bool hasBox = true;
    if (joints)
        driver
            .Inspect(
                [&](const dialogs::CWindow& dialog)
                {
                    const dialogs::Control* box = dialog.Find(IDC_JOINTS);
                    hasBox = box && box->IsAutoCheckBox();
                })
            .Check(IDC_JOINTS);
    driver.Type(IDC_FILENAME, input).PressEnter();
    int result = -1;
    {
        dialogs::CScopedFrontEnd scope(driver);
        result = plugIn.RunPlugIn(host);
    }
    PlugInRun run;
    run.imported = result == 0;
    run.noJointsBox = !hasBox;
    // Messages are kept whole, in the driver's order, whether or not the import succeeded.
    for (const auto& message : driver.Messages())
        run.messages.push_back(message.text);
    if (!run.imported && run.messages.empty())
        run.messages.push_back(driver.Problems().empty() ? "nothing imported"
                                                         : "the dialog did not take the file: " +
                                                               driver.Problems().front());
    return run;
}

bool RunPlugInOnTerminal(PlugInInterface& plugIn, msModel* host)
{
    return plugIn.RunPlugIn(host) == 0;
}
