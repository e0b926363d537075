/*
 * Turns a parsed script into the text of a C++ source file. The control arrays are written first
 * because the dialog table refers to them by name; the string table follows, and the Module
 * definition comes last and names the tables written before it. A table with no entries is left
 * out and `{}` stands in its place.
 */
#include "dialogs/ResourceTableWriter.h"

#include <cstdio>
#include <string>

namespace dialogs
{

namespace
{

// The `u` suffix makes the literal unsigned at every value. The widest result, such as
// 0x80C800CCu, is 11 characters and fits the buffer with its terminator.
std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08Xu", static_cast<unsigned>(value));
    return text;
}

void WriteControl(const ControlTemplate& control, std::ostream& out)
{
    out << "    {" << CppLiteral(control.text) << ", " << control.id << ", "
        << CppLiteral(control.className) << ", " << Hex(control.style) << ", " << control.x << ", "
        << control.y << ", " << control.width << ", " << control.height << "},\n";
}

} // namespace

// The length is written beside the literal, so a zero byte does not cut the view short: the three
// bytes a, 0, b become `std::string_view("a\000b", 3)`.
std::string CppLiteral(std::string_view text)
{
    std::string literal = "std::string_view(\"";
    for (const char c : text)
    {
        // Where char is signed, a byte such as 0xE9 would be negative and print as a long octal
        // number; as unsigned it gives \351.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            literal += std::string("\\") + c;
        else if (byte >= 0x20 && byte < 0x7F)
            literal += c;
        else
        {
            // Three octal digits always end the escape, whatever character follows.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            literal += escape;
        }
    }
    // The count is of the source bytes, not of the longer escaped text.
    return literal + "\", " + std::to_string(text.size()) + ")";
}

void WriteResourceTable(const CResourceScript& script, std::string_view variable,
                        std::string_view moduleName, std::ostream& out)
{
    out << "// Made by the build from the module's resource script; edit the script instead.\n"
           "#include \"dialogs/Module.h\"\n\n"
           "#include <string_view>\n\n"
           "namespace\n{\n\n";
    const auto& dialogs = script.Dialogs();
    for (std::size_t i = 0; i < dialogs.size(); ++i)
    {
        // C++ has no arrays of size zero, so a dialog without controls gets none. The numbers keep
        // to the dialog's index: with controls in dialogs 0 and 2, the arrays are kControls0 and
        // kControls2.
        if (dialogs[i].controls.empty())
            continue;
        out << "constexpr dialogs::ControlTemplate kControls" << i << "[] = {\n";
        for (const ControlTemplate& control : dialogs[i].controls)
            WriteControl(control, out);
        out << "};\n\n";
    }
    if (!dialogs.empty())
    {
        out << "constexpr dialogs::DialogTemplate kDialogs[] = {\n";
        for (std::size_t i = 0; i < dialogs.size(); ++i)
        {
            const DialogTemplate& d = dialogs[i];
            out << "    {" << d.id << ", " << d.language << ", " << d.x << ", " << d.y << ", "
                << d.width << ", " << d.height << ", " << Hex(d.style) << ", "
                << CppLiteral(d.caption) << ", " << d.pointSize << ", " << CppLiteral(d.faceName)
                << ", ";
            // This test must agree with the one that skips the array above, or the table would
            // name an array that was not written.
            if (d.controls.empty())
                out << "{}";
            else
                out << "kControls" << i;
            out << "},\n";
        }
        out << "};\n\n";
    }
    if (!script.Strings().empty())
    {
        out << "constexpr dialogs::StringResource kStrings[] = {\n";
        for (const StringResource& string : script.Strings())
            out << "    {" << string.id << "u, " << string.language << ", "
                << CppLiteral(string.text) << "},\n";
        out << "};\n\n";
    }
    // A const object at namespace scope has internal linkage unless an earlier declaration says
    // extern, hence the two lines. `variable` is written as it stands, so it must be a valid C++
    // identifier.
    out << "} // namespace\n\n"
        << "extern const dialogs::Module " << variable << ";\n"
        << "constinit const dialogs::Module " << variable << "{" << CppLiteral(moduleName) << ", "
        << (dialogs.empty() ? "{}" : "kDialogs") << ", "
        << (script.Strings().empty() ? "{}" : "kStrings") << "};\n";
}

} // namespace dialogs
