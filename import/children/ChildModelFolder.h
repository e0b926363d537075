// The child models of an input on disk: looked for in the input's own folder only, the letter
// case of their names ignored, each read through the same reader as the input.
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
    // size limit and the refusals of any input.
    CChildModelFolder(std::string inputPath, ReadChildFileBytes read);

    ChildFile Read(const std::string& fileName) override;

private:
    // The folder's entries, listed once; names are bytes as the system gives them.
    const std::vector<std::string>& Entries(std::string& problem);
    std::string Find(const std::string& fileName, std::string& problem);
    // The input's folder, "." for an input named without one.
    std::string ListedFolder() const;

    std::string m_input;
    std::string m_folder;
    ReadChildFileBytes m_read;
    std::optional<std::vector<std::string>> m_entries;
    std::string m_listProblem;
    std::vector<std::string> m_readPaths; // the files read so far, so that none is read twice;
};

// ASCII letters of either case are the same; every other byte is only itself.
bool SameFileNameIgnoringCase(const std::string& a, const std::string& b);

#endif
