/*
 * Loads the plug-in module, decides whether its object is one this tool can host, and runs that
 * object on a host model. Load stops at the first step that fails and leaves the reason in
 * m_problem, so m_plugIn is set only after the kind and the title have passed. The run functions
 * take the object by reference and share one pattern: script the dialog, put the driver in force
 * around RunPlugIn alone, then report its messages, or a reason when nothing was shown and nothing
 * came out.
 */
#include "tools/abcimport/module/PlugInModule.h"

#include "dialogs/ScriptedDriver.h"
#include "plugin/resource.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <sstream>

namespace
{

constexpr const char* kTitle = "LithTech ABC...";

} // namespace

CPlugInModule::CPlugInModule(const std::string& path) : m_path(path)
{
    Load(path);
    // Load words its reasons without the path; it is put in front once here, so each failure names
    // the module.
    if (!m_problem.empty())
        m_problem = path + ": " + m_problem;
}

void CPlugInModule::Load(const std::string& path)
{
    // A name without a slash would be searched for as a library; the user named a file here.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves the module's functions at once, so a missing one fails here with a reason
    // and not in the middle of a run. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // later.
    m_module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module)
    {
        // dlerror may return null, and a std::string must not be built from null.
        const char* reason = dlerror();
        m_problem = std::string("the plug-in cannot be loaded: ") + (reason ? reason : "");
        return;
    }
    const auto create = reinterpret_cast<CreatePlugInFunc>(dlsym(m_module, "CreatePlugIn"));
    if (!create)
    {
        m_problem = "not a plug-in: it has no CreatePlugIn";
        return;
    }
    PlugInInterface* plugIn = create();
    if (!plugIn)
    {
        m_problem = "the plug-in could not make its object";
        return;
    }
    const int kind = plugIn->GetPlugInKind();
    const char* title = plugIn->GetPlugInTitle();
    // Any kind but export is stored as Import, even an unknown one that the next test refuses, so
    // the value means something only when Ready() is true.
    m_kind = kind == eTypeExport ? PlugInKind::Export : PlugInKind::Import;
    if (kind != eTypeImport && kind != eTypeExport)
        m_problem = "neither an import nor an export plug-in: its kind is " + std::to_string(kind);
    else if (!title || std::strcmp(title, kTitle) != 0)
        m_problem = std::string("not the LithTech ABC ") +
                    (m_kind == PlugInKind::Export ? "exporter" : "importer") + ": its title is \"" +
                    (title ? title : "") + "\"";
    // A refused object is destroyed at once and m_plugIn stays null. The title has been copied
    // into m_problem by now, so the message does not depend on the object. The module itself stays
    // open until the destructor.
    if (!m_problem.empty())
    {
        DestroyPlugIn(plugIn);
        return;
    }
    m_plugIn = plugIn;
}

CPlugInModule::~CPlugInModule()
{
    // The object's code lives in the module, so it has to go before dlclose may unmap that code.
    DestroyPlugIn(m_plugIn);
    if (m_module)
        dlclose(m_module);
}

std::string DefaultPlugInPath()
{
    std::error_code error;
    // On Linux this link names the running executable: /opt/tools/abcimport gives
    // /opt/tools/Vornick.so. If it cannot be read, the bare name is returned, which Load turns
    // into ./Vornick.so in the current directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path("Vornick.so") : self.parent_path() / "Vornick.so")
        .string();
}

PlugInRun RunPlugInOnFile(PlugInInterface& plugIn, msModel* host, const std::string& input,
                          bool joints)
{
    dialogs::CScriptedDriver driver;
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
    for (const auto& message : driver.Messages())
    {
        // A refusal stays one entry per message box, line breaks included.
        if (!run.imported)
        {
            run.messages.push_back(message.text);
            continue;
        }
        // After an import the one box lists its warnings: each is printed as the converter
        // prints its own.
        std::istringstream lines(message.text);
        // A box holding "a", a line break and "b" gives the two entries "warning: a" and "warning:
        // b".
        for (std::string line; std::getline(lines, line);)
            run.messages.push_back("warning: " + line);
    }
    if (!run.imported && run.messages.empty())
        run.messages.push_back(driver.Problems().empty() ? "nothing imported"
                                                         : "the dialog did not take the file: " +
                                                               driver.Problems().front());
    return run;
}

PlugInExport RunExportPlugIn(PlugInInterface& plugIn, msModel* host, const std::string& output)
{
    // A typed name never asks whether to replace a file, as ">>" would: the caller has decided.
    dialogs::CScriptedDriver driver;
    driver.Type(IDC_FILENAME, output).PressEnter();
    int result = -1;
    {
        dialogs::CScopedFrontEnd scope(driver);
        result = plugIn.RunPlugIn(host);
    }
    PlugInExport run;
    run.written = result == 0;
    for (const auto& message : driver.Messages())
        run.messages.push_back(message.text);
    // Only a silent failure needs a reason made up here; the driver's first problem is preferred
    // to the general text.
    if (!run.written && run.messages.empty())
        run.messages.push_back(driver.Problems().empty() ? "nothing written"
                                                         : "the dialog did not take the name: " +
                                                               driver.Problems().front());
    return run;
}

bool RunPlugInOnTerminal(PlugInInterface& plugIn, msModel* host)
{
    return plugIn.RunPlugIn(host) == 0;
}
