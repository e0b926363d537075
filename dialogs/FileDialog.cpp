#include "dialogs/DialogManager.h"

#include <filesystem>
#include <strings.h>
#include <system_error>

namespace dialogs
{

namespace
{

constexpr const char* kFileDialogCaption = "Open";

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
    if ((request.flags & OFN_FILEMUSTEXIST) && !fs::exists(path, error))
        return {{}, path.string() + "\nFile not found. Check the file name and try again."};
    return {path.string(), {}};
}

} // namespace

bool GetOpenFileName(const OpenFileRequest& request, std::string& path)
{
    CFrontEnd* frontEnd = ActiveFrontEnd();
    if (!frontEnd)
        return false;
    while (true)
    {
        const std::optional<std::string> name = frontEnd->AskFileName(request);
        if (!name)
            return false;
        // An empty name is not an answer: the dialog simply stays.
        if (name->empty())
            continue;
        CheckedName checked = CheckName(*name, request);
        if (checked.refusal.empty())
        {
            path = std::move(checked.path);
            return true;
        }
        MessageBox(request.owner, checked.refusal, kFileDialogCaption, MB_OK);
    }
}

} // namespace dialogs
