/*
 * Parses a resource script by recursive descent and fills a CResourceScript with its dialogs,
 * strings and version blocks. Statement looks at the first words and picks the method for the
 * resource; that method takes tokens from the lexer in the order of the grammar and adds the
 * finished record. The records hold views, so their texts go through Keep first and live in the
 * script. The first error throws out of Read, and no partial script is returned.
 */
#include "dialogs/ResourceScript.h"

#include "dialogs/RcLexer.h"

namespace dialogs
{

namespace
{

// Bits that the resource compiler adds to a dialog's style for CAPTION and FONT.
constexpr std::uint32_t kCaptionStyle = 0x00C00000u;
constexpr std::uint32_t kSetFontStyle = 0x00000040u;
// A dialog's style when the script gives none: popup, border, system menu.
constexpr std::uint32_t kDefaultDialogStyle = 0x80880000u;

// A method takes the tokens of its own construct and leaves the lexer at the one after.
// StringFileInfo and VarFileInfo stop before the END of their block, which Version takes.
class ScriptParser
{
public:
    ScriptParser(const std::filesystem::path& path, CResourceScript& script)
        : m_lexer(path, std::make_shared<CRcLexer::Defines>()), m_script(script)
    {
    }

    void Parse()
    {
        while (m_lexer.Peek().kind != RcToken::end)
            Statement();
    }

private:
    void Statement()
    {
        // LANGUAGE sets the language of the string tables, dialogs and version blocks that follow
        // it, until the next LANGUAGE.
        const RcToken first = m_lexer.Next();
        if (IsKeyword(first, "LANGUAGE"))
            m_language = Language();
        else if (IsKeyword(first, "STRINGTABLE"))
            StringTable();
        else if (first.kind == RcToken::number || first.kind == RcToken::name)
        {
            // The id stands before the kind, so both must be read before choosing. A word is let
            // through as an id here because an unknown kind is the more useful error; Id then
            // refuses a name that has no definition.
            const RcToken kind = m_lexer.Next();
            if (IsKeyword(kind, "DIALOG"))
                Dialog(Id(first));
            else if (IsKeyword(kind, "VERSIONINFO"))
                Version(Id(first));
            else
                m_lexer.Fail("the resource kind '" + kind.text + "' is not supported");
        }
        else
            m_lexer.Fail("a resource statement cannot begin with '" + first.text + "'");
    }

    static bool IsKeyword(const RcToken& token, const char* keyword)
    {
        // The comparison minds case: "Dialog" is not DIALOG. A quoted string with the same letters
        // is no keyword either, as its kind differs.
        return token.kind == RcToken::name && token.text == keyword;
    }

    unsigned Id(const RcToken& token)
    {
        // A defined name has already become a number token here, with its name kept as the text
        // for the message.
        if (token.kind != RcToken::number || token.value < 0 || token.value > 0xFFFF)
            m_lexer.Fail("the resource id '" + token.text + "' is not a number from 0 to 65535");
        return static_cast<unsigned>(token.value);
    }

    void Expect(RcToken::Kind kind, const char* what)
    {
        // The token is taken before it is checked, so that the error names its line.
        const RcToken token = m_lexer.Next();
        if (token.kind != kind)
            m_lexer.Fail(std::string("expected ") + what + ", found '" + token.text + "'");
    }

    void ExpectKeyword(const char* keyword)
    {
        const RcToken token = m_lexer.Next();
        if (!IsKeyword(token, keyword))
            m_lexer.Fail(std::string("expected ") + keyword + ", found '" + token.text + "'");
    }

    void Comma() { Expect(RcToken::comma, "a comma"); }

    bool OptionalComma()
    {
        if (m_lexer.Peek().kind != RcToken::comma)
            return false;
        m_lexer.Next();
        return true;
    }

    std::string String()
    {
        const RcToken token = m_lexer.Next();
        if (token.kind != RcToken::string)
            m_lexer.Fail("expected a string in quotes, found '" + token.text + "'");
        return token.text;
    }

    // A number, possibly negative, or several joined with '|'.
    std::int64_t Expression()
    {
        std::int64_t value = Term();
        while (m_lexer.Peek().kind == RcToken::pipe)
        {
            m_lexer.Next();
            value |= Term();
        }
        return value;
    }

    std::int64_t Term()
    {
        // The minus belongs to this one term: -1 | 2 is (-1) | 2. A second minus is an error.
        const bool negative = m_lexer.Peek().kind == RcToken::minus;
        if (negative)
            m_lexer.Next();
        const RcToken token = m_lexer.Next();
        if (token.kind != RcToken::number)
            m_lexer.Fail("expected a number, found '" + token.text + "'");
        return negative ? -token.value : token.value;
    }

    int Int() { return static_cast<int>(Expression()); }
    // Goes through 64 bits, so a style with the top bit set, such as 0x80880000, arrives whole; -1
    // becomes 0xFFFFFFFF.
    std::uint32_t Bits() { return static_cast<std::uint32_t>(Expression()); }

    // x, y, width, height
    void Box(int& x, int& y, int& width, int& height)
    {
        for (int* value : {&x, &y, &width, &height})
        {
            if (value != &x)
                Comma();
            *value = Int();
        }
    }

    std::uint16_t Language()
    {
        const std::int64_t primary = Expression();
        Comma();
        const std::int64_t sub = Expression();
        // The sublanguage sits above the ten bits of the primary language: 9 and 1 give 1024 | 9 =
        // 0x409.
        return static_cast<std::uint16_t>((sub << 10) | primary);
    }

    void StringTable()
    {
        ExpectKeyword("BEGIN");
        while (!IsKeyword(m_lexer.Peek(), "END"))
        {
            const auto id = static_cast<unsigned>(Expression());
            OptionalComma();
            // The values in braces are evaluated from left to right. Keep is needed because the
            // record has only a view, and the string read here is a temporary.
            m_script.AddString(StringResource{id, m_language, m_script.Keep(String())});
        }
        m_lexer.Next();
    }

    void Dialog(unsigned id)
    {
        DialogTemplate dialog{};
        dialog.id = static_cast<int>(id);
        Box(dialog.x, dialog.y, dialog.width, dialog.height);
        // A copy, so that a LANGUAGE among the options holds for this dialog alone and the next
        // resource gets the script's language again.
        std::uint16_t language = m_language;
        // Tells a script that says STYLE 0 from one that gives no style and gets the default.
        bool styled = false;
        // Collected apart from the style because the options come in any order: a STYLE after
        // CAPTION would otherwise wipe out the caption's bits.
        std::uint32_t added = 0;
        while (!IsKeyword(m_lexer.Peek(), "BEGIN"))
        {
            const RcToken option = m_lexer.Next();
            if (IsKeyword(option, "STYLE"))
            {
                dialog.style = Bits();
                styled = true;
            }
            else if (IsKeyword(option, "CAPTION"))
            {
                dialog.caption = m_script.Keep(String());
                added |= kCaptionStyle;
            }
            else if (IsKeyword(option, "FONT"))
            {
                dialog.pointSize = Int();
                Comma();
                dialog.faceName = m_script.Keep(String());
                added |= kSetFontStyle;
            }
            else if (IsKeyword(option, "LANGUAGE"))
                language = Language();
            else
                m_lexer.Fail("the dialog option '" + option.text + "' is not supported");
        }
        // With a caption, a font and no STYLE this is 0x80880000 | 0x00C00000 | 0x00000040 =
        // 0x80C80040.
        dialog.style = (styled ? dialog.style : kDefaultDialogStyle) | added;
        dialog.language = language;
        m_lexer.Next();
        std::vector<ControlTemplate> controls;
        while (!IsKeyword(m_lexer.Peek(), "END"))
            controls.push_back(Control());
        m_lexer.Next();
        // dialog.controls is still empty here; AddDialog sets it once the controls have their
        // final owner.
        m_script.AddDialog(dialog, std::move(controls));
    }

    // CONTROL "text", id, "class", style, x, y, width, height
    ControlTemplate Control()
    {
        const RcToken keyword = m_lexer.Next();
        if (!IsKeyword(keyword, "CONTROL"))
            m_lexer.Fail("only CONTROL statements are read in a dialog, not '" + keyword.text +
                         "'");
        ControlTemplate control{};
        // One statement per field keeps the reads in the order of the text, which the arguments of
        // a call would not promise.
        control.text = m_script.Keep(String());
        Comma();
        control.id = Int();
        Comma();
        control.className = m_script.Keep(String());
        Comma();
        control.style = Bits();
        Comma();
        Box(control.x, control.y, control.width, control.height);
        return control;
    }

    std::array<std::uint16_t, 4> FourNumbers()
    {
        // Versions such as 1,0,2,5: four numbers are required, and each is cut to 16 bits.
        std::array<std::uint16_t, 4> numbers{};
        for (std::size_t i = 0; i < numbers.size(); ++i)
        {
            if (i > 0)
                Comma();
            numbers[i] = static_cast<std::uint16_t>(Expression());
        }
        return numbers;
    }

    void Version(unsigned id)
    {
        VersionBlock version;
        version.id = id;
        version.language = m_language;
        // The fields may come in any order. One that is missing keeps the value VersionBlock
        // starts with, and one given twice keeps the last.
        while (!IsKeyword(m_lexer.Peek(), "BEGIN"))
        {
            const RcToken field = m_lexer.Next();
            if (IsKeyword(field, "FILEVERSION"))
                version.fileVersion = FourNumbers();
            else if (IsKeyword(field, "PRODUCTVERSION"))
                version.productVersion = FourNumbers();
            else if (IsKeyword(field, "FILEFLAGSMASK"))
                version.fileFlagsMask = Bits();
            else if (IsKeyword(field, "FILEFLAGS"))
                version.fileFlags = Bits();
            else if (IsKeyword(field, "FILEOS"))
                version.fileOs = Bits();
            else if (IsKeyword(field, "FILETYPE"))
                version.fileType = Bits();
            else if (IsKeyword(field, "FILESUBTYPE"))
                version.fileSubtype = Bits();
            else
                m_lexer.Fail("the version field '" + field.text + "' is not supported");
        }
        m_lexer.Next();
        while (!IsKeyword(m_lexer.Peek(), "END"))
        {
            ExpectKeyword("BLOCK");
            const std::string kind = String();
            ExpectKeyword("BEGIN");
            if (kind == "StringFileInfo")
                StringFileInfo(version);
            else if (kind == "VarFileInfo")
                VarFileInfo(version);
            else
                m_lexer.Fail("the version block \"" + kind + "\" is not supported");
            // Closes the block that was opened above; the method for its contents has only peeked
            // at this END.
            ExpectKeyword("END");
        }
        m_lexer.Next();
        m_script.AddVersion(std::move(version));
    }

    void StringFileInfo(VersionBlock& version)
    {
        while (!IsKeyword(m_lexer.Peek(), "END"))
        {
            ExpectKeyword("BLOCK");
            VersionStringTable table;
            // The key and the values are kept as written, in the order of the script; a repeated
            // key gives a second entry.
            table.key = String();
            ExpectKeyword("BEGIN");
            while (!IsKeyword(m_lexer.Peek(), "END"))
            {
                ExpectKeyword("VALUE");
                std::string key = String();
                Comma();
                table.values.emplace_back(std::move(key), String());
            }
            // Takes the END of this table. The outer loop then sees either another BLOCK or the
            // END of StringFileInfo, which it leaves alone.
            m_lexer.Next();
            version.stringTables.push_back(std::move(table));
        }
    }

    void VarFileInfo(VersionBlock& version)
    {
        while (!IsKeyword(m_lexer.Peek(), "END"))
        {
            ExpectKeyword("VALUE");
            if (String() != "Translation")
                m_lexer.Fail("only the Translation value is read in VarFileInfo");
            // A comma leads each pair, the first one too: "Translation", 0x409, 1200 gives one
            // pair. A value with no numbers adds none.
            while (OptionalComma())
            {
                // Read into a variable first, since two reads among the arguments of one call
                // could happen in either order and swap the pair.
                const auto language = static_cast<std::uint16_t>(Expression());
                Comma();
                version.translations.emplace_back(language,
                                                  static_cast<std::uint16_t>(Expression()));
            }
        }
    }

    CRcLexer m_lexer;
    // Filled while parsing and not owned, so the script must outlive the parser; in Read the
    // parser is a temporary that is gone by the return.
    CResourceScript& m_script;
    std::uint16_t m_language = 0;
};

} // namespace

CResourceScript CResourceScript::Read(const std::filesystem::path& path)
{
    CResourceScript script;
    ScriptParser(path, script).Parse();
    return script;
}

std::string_view CResourceScript::Keep(std::string text)
{
    // The view is of the stored string, not of the parameter. It holds only while that string
    // stays in place, so m_texts must not move its elements as it grows: the characters of a short
    // string may lie inside the string object itself.
    return m_texts.emplace_back(std::move(text));
}

void CResourceScript::AddDialog(DialogTemplate dialog, std::vector<ControlTemplate> controls)
{
    // The span is taken from the vector in m_controls, after the move. Taken before it, the span
    // would rest on a parameter that ends with this call.
    dialog.controls = m_controls.emplace_back(std::move(controls));
    m_dialogs.push_back(dialog);
}

} // namespace dialogs
