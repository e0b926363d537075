#include "dialogs/DialogManager.h"

#include <filesystem>
#include <system_error>

namespace dialogs
{

namespace
{

constexpr const char* kFileDialogCaption = "Open";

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
        path += "." + request.defaultExt;
    if ((request.flags & OFN_PATHMUSTEXIST) && !fs::is_directory(path.parent_path(), error))
        return {{}, path.parent_path().string() + "\nThis folder does not exist."};
    if ((request.flags & OFN_FILEMUSTEXIST) && !fs::exists(path, error))
        return {{}, path.string() + "\nFile not found. Check the file name and try again."};
    return {path.string(), {}};
}

} // namespace

bool GetOpenFileName(const OpenFileRequest& request, std::string& path)
{
    FrontEnd* frontEnd = ActiveFrontEnd();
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
