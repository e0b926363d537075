// The child models of an input on disk: looked for in the input's own folder, then in each
// folder given in order (one level, never below), the letter case of their names ignored; the
// first folder that has the name wins. Each is read through the same reader as the input.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDMODELFOLDER_H
#define VORNICK_IMPORT_CHILDREN_CHILDMODELFOLDER_H

#include "import/children/ChildModelFiles.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The bytes of a file, or the reason they could not be had (empty when read).
struct ChildFileBytes
{
    std::vector<unsigned char> bytes;
    std::string reason;
};
using ReadChildFileBytes = std::function<ChildFileBytes(const std::string& path)>;

class CChildModelFolder : public CChildModelFiles
{
public:
    // `inputPath` is the file whose children are looked for; `read` reads one of them, with the
    // size limit and the refusals of any input; `folders` are looked in after the input's.
    CChildModelFolder(std::string inputPath, ReadChildFileBytes read,
                      std::vector<std::string> folders = {});

    ChildFile Read(const std::string& fileName) override;

private:
    struct Folder
    {
        std::string path; // "." for an input named without one
        // The folder's entries, listed once; names are bytes as the system gives them.
        std::optional<std::vector<std::string>> entries;
        std::string listProblem;
    };
    static const std::vector<std::string>& Entries(Folder& folder, std::string& problem);
    // The path of the first folder's entry of that name, or empty.
    std::string Find(const std::string& fileName, std::string& problem);

    std::string m_input;
    std::vector<Folder> m_folders; // the input's first
    ReadChildFileBytes m_read;
    std::vector<std::string> m_readPaths; // the files read so far, so that none is read twice;
};

// ASCII letters of either case are the same; every other byte is only itself.
bool SameFileNameIgnoringCase(const std::string& a, const std::string& b);

#endif
