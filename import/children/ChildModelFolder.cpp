/*
 * Turns a bare file name into the bytes of a file beside the input, matching the name against a
 * listing of that folder made at the first lookup and kept for later ones. Read drives the rest:
 * Find picks a listed name, the resulting path is compared with the input and with the files read
 * before, and what remains goes to the supplied reader. The listing and the read paths last as
 * long as the object, so one object serves one input.
 */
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

CChildModelFolder::CChildModelFolder(std::string inputPath, ReadChildFileBytes read)
    : m_input(std::move(inputPath)), m_read(std::move(read))
{
    // Taken from m_input because inputPath has been moved from by now. "models/a.abc" gives
    // "models", while "a.abc" gives an empty folder.
    m_folder = fs::path(m_input).parent_path().string();
}

std::string CChildModelFolder::ListedFolder() const
{
    return m_folder.empty() ? std::string(".") : m_folder;
}

const std::vector<std::string>& CChildModelFolder::Entries(std::string& problem)
{
    if (!m_entries)
    {
        // Set before the listing starts, so a folder that cannot be listed is not tried again:
        // later calls get the same entries and the same problem.
        m_entries.emplace();
        std::error_code error;
        for (fs::directory_iterator it(ListedFolder(), error), end; !error && it != end;
             it.increment(error))
            m_entries->push_back(it->path().filename().string());
        if (error)
            m_listProblem = "cannot list the folder " + ListedFolder() + ": " + error.message();
        // Sorted, so that of several names that differ only in case the same one is always taken.
        std::sort(m_entries->begin(), m_entries->end());
    }
    problem = m_listProblem;
    return *m_entries;
}

std::string CChildModelFolder::Find(const std::string& fileName, std::string& problem)
{
    const std::vector<std::string>& entries = Entries(problem);
    // The exact spelling wins over one that differs in case. With "Run.abc" and "run.abc" listed,
    // "run.abc" finds itself and "RUN.abc" finds "Run.abc", which sorts first.
    if (std::binary_search(entries.begin(), entries.end(), fileName))
        return fileName;
    for (const std::string& entry : entries)
    {
        if (SameFileNameIgnoringCase(entry, fileName))
            return entry;
    }
    return {};
}

ChildFile CChildModelFolder::Read(const std::string& fileName)
{
    ChildFile file;
    // The path is made of the folder and a name the folder itself listed, never of the stored
    // name, so nothing a model stores can lead out of the folder.
    const std::string entry = Find(fileName, file.reason);
    if (entry.empty())
    {
        // A listing that failed has left its problem in the reason, so a name not found in it is
        // Unreadable: the file may still exist.
        file.fate = file.reason.empty() ? ChildModelFate::Missing : ChildModelFate::Unreadable;
        if (file.fate == ChildModelFate::Missing)
            file.reason = ListedFolder();
        return file;
    }
    file.path = (fs::path(m_folder) / entry).string();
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
    // Noted before the read, so a file whose read fails is not tried again under a second entry.
    m_readPaths.push_back(file.path);
    ChildFileBytes read = m_read(file.path);
    file.fate = read.reason.empty() ? ChildModelFate::Taken : ChildModelFate::Unreadable;
    file.bytes = std::move(read.bytes);
    file.reason = std::move(read.reason);
    return file;
}
