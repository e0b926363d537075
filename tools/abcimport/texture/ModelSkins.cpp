/*
 * Finds the texture files of a model, from a skins list or by name. ReadSkinList turns the list's
 * text into lines with their paths resolved, and stops at the first line it cannot take.
 * CSkinFinder then answers for one model at a time: a matching list line settles it, and without
 * one the folders are searched for the model's stem. Folder listings are kept in m_entries for
 * later models.
 */
#include "tools/abcimport/texture/ModelSkins.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// Changes A to Z alone, so other bytes, such as those of accented letters in UTF-8, pass through
// and must match exactly.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    // A character to keep exists here, so the second search cannot fail. For a space, "ab" and a
    // carriage return, the first is at 1 and the last at 2, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsPictureName(const std::string& name)
{
    const std::string extension = Lower(fs::path(name).extension().string());
    return extension == ".dtx" || extension == ".png";
}

bool NamesModel(const SkinListLine& line, const fs::path& model)
{
    const std::string wanted = Lower(line.model);
    // Either hero.abc or hero matches chars/HERO.ABC; the model's folder plays no part.
    return wanted == Lower(model.filename().string()) || wanted == Lower(model.stem().string());
}

} // namespace

std::string ReadSkinList(const std::string& path, SkinList& list)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return path + ": " +
               (error ? error.message() : std::string("the skins list is no regular file"));
    // Binary mode can leave a carriage return at a line's end, which Trimmed takes off.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return path + ": cannot be opened";
    list.path = path;
    const fs::path folder = fs::path(path).parent_path();
    std::string text;
    for (std::size_t number = 1; std::getline(in, text); ++number)
    {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        text = Trimmed(text.substr(0, text.find('#')));
        if (text.empty())
            continue;
        const auto colon = text.find(':');
        if (colon == std::string::npos)
            return where + "a line is MODEL: TEXTURE..., but it has no colon";
        SkinListLine line{Trimmed(text.substr(0, colon)), {}, number};
        if (line.model.empty())
            return where + "the model's file name is missing before the colon";
        for (const SkinListLine& earlier : list.lines)
        {
            if (Lower(earlier.model) == Lower(line.model))
                return where + line.model + " is listed already on line " +
                       std::to_string(earlier.line);
        }
        std::string rest = text.substr(colon + 1);
        for (std::size_t at = 0; (at = rest.find_first_not_of(" \t", at)) != std::string::npos;)
        {
            const auto end = rest.find_first_of(" \t", at);
            const std::string texture = rest.substr(at, end - at);
            if (!IsPictureName(texture))
                return where + "a skin is a .dtx or .png picture, not " + texture;
            // An absolute path replaces the list's folder here. For a list at skins/list.txt,
            // ../a.dtx becomes a.dtx.
            line.textures.push_back((folder / texture).lexically_normal().string());
            // After the last name `end` is npos, and the next search from there ends the loop.
            at = end;
        }
        if (line.textures.empty())
            return where + "no texture is given for " + line.model;
        list.lines.push_back(std::move(line));
    }
    // getline stops in the same way at the end of the file and at a read error; bad() tells the
    // two apart.
    if (in.bad())
        return path + ": cannot be read";
    return {};
}

// The list is kept by pointer and must outlive the finder; null means no list.
CSkinFinder::CSkinFinder(std::vector<std::string> folders, const SkinList* list)
    : m_folders(std::move(folders)), m_list(list)
{
}

const std::vector<std::string>& CSkinFinder::Entries(const std::string& folder)
{
    // A folder is listed at its first use and not again, even when that listing failed. References
    // into a std::map survive later insertions, so the returned one stays valid.
    auto [it, added] = m_entries.try_emplace(folder);
    if (!added)
        return it->second;
    std::error_code error;
    // A folder that cannot be listed has no skins in it; the model is converted untextured.
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end;
         !error && entry != end; entry.increment(error))
        it->second.push_back(entry->path().filename().string());
    // Sorted, so that of names that differ only in case the same one is always taken.
    std::sort(it->second.begin(), it->second.end());
    return it->second;
}

std::string CSkinFinder::Lookup(const std::string& folder, const std::string& name)
{
    const std::string wanted = Lower(name);
    for (const std::string& entry : Entries(folder))
    {
        std::error_code error;
        // A directory with the wanted name is passed over and the search goes on.
        if (Lower(entry) == wanted && fs::is_regular_file(fs::path(folder) / entry, error))
            return (fs::path(folder) / entry).string();
    }
    return {};
}

ModelSkins CSkinFinder::Find(const std::string& modelPath)
{
    ModelSkins skins;
    const fs::path model(modelPath);
    if (m_list)
    {
        for (const SkinListLine& line : m_list->lines)
        {
            if (!NamesModel(line, model))
                continue;
            skins.source = SkinSource::List;
            skins.paths = line.textures;
            skins.from.assign(line.textures.size(), m_list->path + ":" + std::to_string(line.line));
            return skins;
        }
    }
    std::vector<std::string> folders = {model.parent_path().string()};
    folders.insert(folders.end(), m_folders.begin(), m_folders.end());
    const std::string stem = model.stem().string();
    // Index 1 is taken only beside index 0: the indices are places among the textures found.
    for (const std::string& name : {stem, stem + "_HEAD"})
    {
        std::string found, from;
        // Both formats are tried in a folder before the next one, so hero.png beside the model
        // wins over hero.dtx in a later folder.
        for (std::size_t f = 0; f < folders.size() && found.empty(); ++f)
        {
            // The engine's own format first, then a picture made from it.
            found = Lookup(folders[f], name + ".dtx");
            if (found.empty())
                found = Lookup(folders[f], name + ".png");
            if (!found.empty())
            {
                from = f == 0 ? std::string() : folders[f];
                // Index 0 decides the source; a head found in a different folder shows that in its
                // own `from` entry.
                if (skins.source == SkinSource::None)
                    skins.source = f == 0 ? SkinSource::Beside : SkinSource::Folder;
            }
        }
        if (found.empty())
            break;
        skins.paths.push_back(found);
        skins.from.push_back(from);
    }
    return skins;
}
