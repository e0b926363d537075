// Splits a resource script into tokens and applies its preprocessor lines: #include of a header of
// definitions, and #define of a name as a number. Conditionals are not evaluated; the headers that
// a script includes here hold nothing but definitions and their include guard.
#ifndef VORNICK_DIALOGS_RCLEXER_H
#define VORNICK_DIALOGS_RCLEXER_H

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace dialogs
{

struct RcToken
{
    enum Kind
    {
        end,
        name,
        number,
        string,
        comma,
        pipe,
        minus,
    };

    Kind kind = end;
    std::string text;       // a name as written, or a string's value with its escapes resolved
    std::int64_t value = 0; // a number's value
    int line = 0;
};

class CRcLexer
{
public:
    using Defines = std::map<std::string, std::string, std::less<>>;

    // Reads the whole file; throws CResourceScriptError when it cannot.
    CRcLexer(const std::filesystem::path& path, std::shared_ptr<Defines> defines);

    RcToken Next();
    const RcToken& Peek();

    // "file:line: what", for the line of the token last read.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    RcToken Scan();
    void Directive();
    void SkipBlanksAndComments();
    RcToken ScanString();
    RcToken ScanNumber();
    RcToken ScanName();

    std::filesystem::path m_path;
    std::string m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_tokenLine = 1;
    bool m_atLineStart = true;
    bool m_peeked = false;
    RcToken m_peek;
    std::shared_ptr<Defines> m_defines;
};

} // namespace dialogs

#endif
