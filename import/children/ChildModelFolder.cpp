#include "import/children/ChildModelFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The file system is asked, not the spelling, so two paths that reach one file through a link also
// match. A comparison that fails counts as different, which leaves the verdict to the status check
// in Read.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return fs::equivalent(fs::path(a), fs::path(b), error) && !error;
}

} // namespace

bool SameFileNameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes must be compared first: this form of std::equal reads as many characters of b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

CChildModelFolder::CChildModelFolder(std::string inputPath, ReadChildFileBytes read,
                                     std::vector<std::string> folders)
    : m_input(std::move(inputPath)), m_read(std::move(read))
{
    const std::string own = fs::path(m_input).parent_path().string();
    m_folders.push_back({own.empty() ? std::string(".") : own, {}, {}});
    for (std::string& folder : folders)
        m_folders.push_back({std::move(folder), {}, {}});
}

const std::vector<std::string>& CChildModelFolder::Entries(Folder& folder, std::string& problem)
{
    if (!folder.entries)
    {
        folder.entries.emplace();
        std::error_code error;
        for (fs::directory_iterator it(folder.path, error), end; !error && it != end;
             it.increment(error))
            folder.entries->push_back(it->path().filename().string());
        if (error)
            folder.listProblem = "cannot list the folder " + folder.path + ": " + error.message();
        // Sorted, so that of several names that differ only in case the same one is always taken.
        std::sort(folder.entries->begin(), folder.entries->end());
    }
    problem = folder.listProblem;
    return *folder.entries;
}

std::string CChildModelFolder::Find(const std::string& fileName, std::string& problem)
{
    for (Folder& folder : m_folders)
    {
        // A folder that cannot be listed stops the search: a later one would hide the fault.
        const std::vector<std::string>& entries = Entries(folder, problem);
        if (!problem.empty())
            return {};
        std::string entry;
        if (std::binary_search(entries.begin(), entries.end(), fileName))
            entry = fileName;
        for (auto it = entries.begin(); entry.empty() && it != entries.end(); ++it)
        {
            if (SameFileNameIgnoringCase(*it, fileName))
                entry = *it;
        }
        if (!entry.empty())
            return (fs::path(folder.path) / entry).string();
    }
    return {};
}

ChildFile CChildModelFolder::Read(const std::string& fileName)
{
    ChildFile file;
    // The path is made of the folder and a name the folder itself listed, never of the stored
    // name, so nothing a model stores can lead out of the folder.
    file.path = Find(fileName, file.reason);
    if (file.path.empty())
    {
        file.fate = file.reason.empty() ? ChildModelFate::Missing : ChildModelFate::Unreadable;
        for (std::size_t f = 0; file.fate == ChildModelFate::Missing && f < m_folders.size(); ++f)
            file.reason += (f == 0                      ? ""
                            : f + 1 == m_folders.size() ? " or "
                                                        : ", ") +
                           m_folders[f].path;
        return file;
    }
    if (SameFile(file.path, m_input))
    {
        file.fate = ChildModelFate::TheModelItself;
        return file;
    }
    for (const std::string& earlier : m_readPaths)
    {
        if (SameFile(file.path, earlier))
        {
            file.fate = ChildModelFate::AlreadyRead;
            file.reason = earlier;
            return file;
        }
    }
    // A pipe or device named like a model would keep the read waiting; only files are read.
    std::error_code error;
    const fs::file_status status = fs::status(file.path, error);
    if (error || !fs::is_regular_file(status))
    {
        file.fate = ChildModelFate::Unreadable;
        file.reason = fs::is_directory(status) ? "it is a folder" : "it is not a regular file";
        if (error)
            file.reason = error.message();
        return file;
    }
    m_readPaths.push_back(file.path);
    ChildFileBytes read = m_read(file.path);
    file.fate = read.reason.empty() ? ChildModelFate::Taken : ChildModelFate::Unreadable;
    file.bytes = std::move(read.bytes);
    file.reason = std::move(read.reason);
    return file;
}
