#include "dialogs/DialogManager.h"

#include <filesystem>
#include <strings.h>
#include <system_error>

namespace dialogs
{

namespace
{

constexpr const char* kOpenCaption = "Open";
constexpr const char* kSaveCaption = "Save As";
constexpr const char* kReplaceCaption = "Confirm Save As";

// `path` with the default extension. Names here are case-sensitive, unlike on the system the
// extension was written for: when only the extension's case differs, the file there is the one.
std::filesystem::path WithDefaultExtension(std::filesystem::path path, const std::string& ext)
{
    namespace fs = std::filesystem;
    path += "." + ext;
    std::error_code error;
    if (fs::exists(path, error))
        return path;
    const std::string wanted = path.filename().string();
    for (const auto& entry : fs::directory_iterator(path.parent_path(), error))
    {
        const fs::path name = entry.path().filename();
        if (name.stem() == path.stem() && strcasecmp(name.string().c_str(), wanted.c_str()) == 0)
            return entry.path();
    }
    return path;
}

// A typed name made into the full path the dialog would accept, or the reason it refuses it.
struct CheckedName
{
    std::string path;
    std::string refusal;
    bool exists = false;
};

CheckedName CheckName(const std::string& name, const OpenFileRequest& request)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(fs::path(name), error).lexically_normal();
    if (error)
        return {{}, name + "\nThis name cannot be made into a path."};
    if (fs::is_directory(path, error))
        return {{}, path.string() + "\nThis is a folder; choose a file."};
    if (!request.defaultExt.empty() && !path.filename().has_extension())
        path = WithDefaultExtension(path, request.defaultExt);
    if ((request.flags & OFN_PATHMUSTEXIST) && !fs::is_directory(path.parent_path(), error))
        return {{}, path.parent_path().string() + "\nThis folder does not exist."};
    const bool exists = fs::exists(path, error);
    if ((request.flags & OFN_FILEMUSTEXIST) && !exists)
        return {{}, path.string() + "\nFile not found. Check the file name and try again."};
    return {path.string(), {}, exists};
}

// Runs the file dialog that `request` asks for until a name is accepted or the user cancels.
bool RunFileDialog(const OpenFileRequest& request, std::string& path)
{
    CFrontEnd* frontEnd = ActiveFrontEnd();
    if (!frontEnd)
        return false;
    const char* caption = request.save ? kSaveCaption : kOpenCaption;
    while (true)
    {
        const std::optional<std::string> name = frontEnd->AskFileName(request);
        if (!name)
            return false;
        // An empty name is not an answer: the dialog simply stays.
        if (name->empty())
            continue;
        CheckedName checked = CheckName(*name, request);
        if (!checked.refusal.empty())
        {
            MessageBox(request.owner, checked.refusal, caption, MB_OK);
            continue;
        }
        // A file to be written over is the user's to give up; a No keeps the dialog open.
        if (request.save && checked.exists && (request.flags & OFN_OVERWRITEPROMPT) &&
            MessageBox(request.owner, checked.path + " already exists.\nDo you want to replace it?",
                       kReplaceCaption, MB_YESNO) != IDYES)
            continue;
        path = std::move(checked.path);
        return true;
    }
}

} // namespace

bool GetOpenFileName(const OpenFileRequest& request, std::string& path)
{
    OpenFileRequest open = request;
    open.save = false;
    return RunFileDialog(open, path);
}

bool GetSaveFileName(const OpenFileRequest& request, std::string& path)
{
    OpenFileRequest save = request;
    save.save = true;
    return RunFileDialog(save, path);
}

} // namespace dialogs
