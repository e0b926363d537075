// A resource script (.rc) as our build reads it: the dialog templates, string tables and version
// blocks of one module, in the few statements that the Windows resource compiler also takes.
#ifndef VORNICK_DIALOGS_RESOURCESCRIPT_H
#define VORNICK_DIALOGS_RESOURCESCRIPT_H

#include "dialogs/Module.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dialogs
{

// A script that cannot be read; the message names the file and the line.
class CResourceScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct VersionStringTable
{
    std::string key; // language and code page, as eight hex digits
    std::vector<std::pair<std::string, std::string>> values;
};

struct VersionBlock
{
    unsigned id = 0;
    std::uint16_t language = 0;
    std::array<std::uint16_t, 4> fileVersion{};
    std::array<std::uint16_t, 4> productVersion{};
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOs = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::vector<VersionStringTable> stringTables;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations; // language, code page
};

// The parsed script. Its templates point into texts it owns, so it moves but does not copy.
class CResourceScript
{
public:
    // Reads the script at `path` and the headers it includes; throws CResourceScriptError.
    static CResourceScript Read(const std::filesystem::path& path);

    CResourceScript() = default;
    CResourceScript(CResourceScript&&) = default;
    CResourceScript& operator=(CResourceScript&&) = default;
    CResourceScript(const CResourceScript&) = delete;
    CResourceScript& operator=(const CResourceScript&) = delete;

    const std::vector<DialogTemplate>& Dialogs() const { return m_dialogs; }
    const std::vector<StringResource>& Strings() const { return m_strings; }
    const std::vector<VersionBlock>& Versions() const { return m_versions; }

    // Keeps `text` for the script's lifetime and returns a view of the kept copy.
    std::string_view Keep(std::string text);
    void AddDialog(DialogTemplate dialog, std::vector<ControlTemplate> controls);
    void AddString(StringResource string) { m_strings.push_back(string); }
    void AddVersion(VersionBlock version) { m_versions.push_back(std::move(version)); }

private:
    std::deque<std::string> m_texts;
    std::deque<std::vector<ControlTemplate>> m_controls;
    std::vector<DialogTemplate> m_dialogs;
    std::vector<StringResource> m_strings;
    std::vector<VersionBlock> m_versions;
};

} // namespace dialogs

#endif
