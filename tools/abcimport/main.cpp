// abcimport: hosts the plug-in module as the modeller does, imports one LithTech ABC model into a
// host model through the plug-in's dialog, and writes the host model out as JSON.
#include "dialogs/ScriptedDriver.h"
#include "modellib/msHost.h"
#include "plugin/resource.h"
#include "tools/abcimport/PlugInModule.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

enum Exit
{
    kImported = 0,
    kRefused = 1,
    kUsage = 2,
    kCannotWrite = 3,
};

constexpr const char* kUsageText =
    "usage: abcimport [--plugin PLUGIN.so] [INPUT.abc] -o OUTPUT.json\n"
    "With no INPUT on a terminal, the plug-in's dialog asks for the file.\n";

int Usage(const char* problem)
{
    std::fprintf(stderr, "abcimport: %s\n%s", problem, kUsageText);
    return kUsage;
}

struct HostModelDeleter
{
    void operator()(msModel* model) const { msHost_FreeModel(model); }
};

struct Options
{
    std::string input;
    std::string output;
    std::string plugIn;
};

// Fills `options`; the result is null when they are sound, else the problem.
const char* Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-o") == 0)
        {
            if (!hasValue)
                return "-o needs a file name";
            options.output = argv[++i];
        }
        else if (std::strcmp(argv[i], "--plugin") == 0)
        {
            if (!hasValue)
                return "--plugin needs the path of the plug-in module";
            options.plugIn = argv[++i];
        }
        else if (argv[i][0] == '-' && argv[i][1] != '\0')
            return "unknown option";
        else if (options.input.empty())
            options.input = argv[i];
        else
            return "more than one input given";
    }
    if (options.output.empty())
        return "no output given (-o OUTPUT.json)";
    return nullptr;
}

// Runs the plug-in once. With an input the dialog is answered by typing it and pressing Enter,
// and every message box goes to standard error; without, the terminal shows the dialog.
int Import(PlugInInterface& plugIn, msModel* host, const std::string& input)
{
    if (input.empty())
    {
        // The terminal has shown the dialog and any message already.
        if (plugIn.RunPlugIn(host) == 0)
            return kImported;
        std::fprintf(stderr, "abcimport: nothing imported\n");
        return kRefused;
    }

    dialogs::ScriptedDriver driver;
    driver.Type(IDC_FILENAME, input).PressEnter();
    int result = -1;
    {
        dialogs::ScopedFrontEnd scope(driver);
        result = plugIn.RunPlugIn(host);
    }
    for (const auto& message : driver.Messages())
        std::fprintf(stderr, "abcimport: %s: %s\n", input.c_str(), message.text.c_str());
    if (result == 0)
        return kImported;
    if (driver.Messages().empty())
    {
        const std::string why = driver.Problems().empty() ? "nothing imported"
                                                          : "the dialog did not take the file: " +
                                                                driver.Problems().front();
        std::fprintf(stderr, "abcimport: %s: %s\n", input.c_str(), why.c_str());
    }
    return kRefused;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (const char* problem = Parse(argc, argv, options))
        return Usage(problem);
    if (options.input.empty() && !(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)))
        return Usage("no input given, and no terminal to ask on");

    const PlugInModule module(options.plugIn.empty() ? DefaultPlugInPath() : options.plugIn);
    if (!module.Ready())
    {
        std::fprintf(stderr, "abcimport: %s\n", module.Problem().c_str());
        return kUsage;
    }
    std::unique_ptr<msModel, HostModelDeleter> host(msHost_CreateModel());
    const int status = Import(module.PlugIn(), host.get(), options.input);
    if (status != kImported)
        return status;
    if (!msHost_WriteJson(host.get(), options.output.c_str()))
    {
        std::fprintf(stderr, "abcimport: %s: cannot write the output file\n",
                     options.output.c_str());
        return kCannotWrite;
    }
    return kImported;
}
