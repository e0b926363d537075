/*
 * Runs the open or save dialog through the dialog manager: DoModal packs the members into one
 * request, with the filter string split into pairs, and stores the chosen path for GetPathName.
 */
#include "framework/CFileDialog.h"

#include "dialogs/DialogManager.h"

#include <string_view>

namespace
{

// "description|pattern|...||" as pairs; the list ends at the first empty description.
std::vector<dialogs::FileFilter> SplitFilter(std::string_view filter)
{
    std::vector<dialogs::FileFilter> filters;
    while (!filter.empty())
    {
        const std::size_t bar = filter.find('|');
        const std::string_view description = filter.substr(0, bar);
        // "Text|*.txt||" leaves "|" after its first pair, so the next description is empty and
        // ends the list; a description without a bar is dropped.
        if (description.empty() || bar == std::string_view::npos)
            break;
        filter.remove_prefix(bar + 1);
        const std::size_t end = filter.find('|');
        filters.push_back({std::string(description), std::string(filter.substr(0, end))});
        // A last pattern without a closing bar is still kept, and emptying the view ends the loop.
        filter.remove_prefix(end == std::string_view::npos ? filter.size() : end + 1);
    }
    return filters;
}

} // namespace

int CFileDialog::DoModal()
{
    dialogs::OpenFileRequest request;
    request.owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    request.save = !m_bOpenFileDialog;
    request.filters = SplitFilter(m_filter.Bytes());
    request.defaultExt = std::string(m_defaultExt.Bytes());
    request.initialName = std::string(m_pathName.Bytes());
    request.flags = m_flags;
    std::string path;
    const bool chosen = m_bOpenFileDialog ? dialogs::GetOpenFileName(request, path)
                                          : dialogs::GetSaveFileName(request, path);
    // Cancelling leaves m_pathName at the initial name.
    if (!chosen)
        return IDCANCEL;
    m_pathName = CString(std::string_view(path));
    return IDOK;
}
