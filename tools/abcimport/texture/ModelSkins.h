// Where a model's skins are: named in a skins list, or found by the model's own name (texture
// index 0 is NAME.dtx or NAME.png, index 1 NAME_HEAD.dtx or .png, letter case ignored) beside the
// model and then in the folders given, as the games keep a character and its skins.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_MODELSKINS_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_MODELSKINS_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// One line of a skins list: `MODEL: TEXTURE...`, the textures in texture-index order.
struct SkinListLine
{
    std::string model;                 // a model's file name, compared with letter case ignored
    std::vector<std::string> textures; // relative paths taken from the list's folder
    std::size_t line = 0;
};

struct SkinList
{
    std::string path;
    std::vector<SkinListLine> lines;
};

// Reads a skins list; `#` starts a comment, blank lines are skipped. Returns the problem as
// "FILE:LINE: what", empty when the list reads.
std::string ReadSkinList(const std::string& path, SkinList& list);

enum class SkinSource
{
    None,   // no skin: nothing was found, or finding is off
    Beside, // found by name in the model's folder
    Folder, // found by name in a --textures-from folder (`from`)
    List,   // named in the skins list (`from` is "LIST:LINE")
};

struct ModelSkins
{
    std::vector<std::string> paths; // by texture index from 0
    SkinSource source = SkinSource::None;
    std::vector<std::string> from; // per path: the --textures-from folder (empty beside the
                                   // model), or the list's "LIST:LINE"
    // A skin named in a list must be read; one found by name that cannot be is only a warning.
    bool Given() const { return source == SkinSource::List; }
};

class CSkinFinder
{
public:
    CSkinFinder(std::vector<std::string> folders, const SkinList* list);

    // Not thread-safe: a batch finds every model's skins before its workers start.
    ModelSkins Find(const std::string& modelPath);

private:
    const std::vector<std::string>& Entries(const std::string& folder);
    // The entry of `folder` named `name` in any letter case; empty when none is a regular file.
    std::string Lookup(const std::string& folder, const std::string& name);

    std::vector<std::string> m_folders;
    const SkinList* m_list;
    std::map<std::string, std::vector<std::string>> m_entries; // sorted, per folder
};

#endif
