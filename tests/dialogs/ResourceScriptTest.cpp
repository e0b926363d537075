// The resource script reader on the plug-in's real script, on small scripts of our own, and the
// table the build makes from it.
#include "dialogs/ResourceScript.h"
#include "dialogs/ResourceTableWriter.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <unistd.h>

// Checks the reader against literal values, and the built table against the reader. The
// PlugInScript cases share one parsed copy of the plug-in's script and compare its dialog,
// controls, string and version block with expected literals; a last one holds g_moduleResources
// against that same copy. The reader cases write small scripts with WriteScript, read them back,
// and check either the parsed fields or the exact error text. The writer case compares generated
// C++ source text byte for byte.
extern const dialogs::Module g_moduleResources;

namespace
{

using dialogs::CResourceScript;

// The script is read on the first call, inside a running test, so a read error fails that test
// instead of stopping the program before main. Later calls get the same const object; if the read
// threw, the next call tries again.
const CResourceScript& PlugInScript()
{
    static const CResourceScript script = CResourceScript::Read(VORNICK_PLUGIN_SCRIPT);
    return script;
}

// Returns the full path of the written file. A second call with the same name replaces the earlier
// file, and calls in one process share a folder, which lets one script include another by its bare
// name.
std::filesystem::path WriteScript(const std::string& name, const std::string& text)
{
    // Test cases run as parallel processes; each writes its scripts in a folder of its own.
    const auto folder =
        std::filesystem::path(testing::TempDir()) / ("rc-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(PlugInScript, DialogTemplateIsThePlainImportDialog)
{
    // ASSERT, not EXPECT: on a wrong count the test must stop before element 0 is read.
    ASSERT_EQ(PlugInScript().Dialogs().size(), 1u);
    const dialogs::DialogTemplate& d = PlugInScript().Dialogs()[0];
    EXPECT_EQ(d.id, 2000);
    EXPECT_EQ(d.language, 0x0409);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.width, 220);
    EXPECT_EQ(d.height, 87);
    // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, with nothing added.
    EXPECT_EQ(d.style, 0x80C800C0u);
    EXPECT_EQ(d.caption, "LithTech ABC Importer");
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.faceName, "MS Sans Serif");
}

TEST(PlugInScript, ControlsInTabOrderWithExactStyles)
{
    // The rows are compared by index, so their order is part of the check: a control that moves in
    // the script fails here even if its own fields are unchanged.
    const dialogs::ControlTemplate expected[] = {
        {"Filename", -1, "Button", 0x50000007u, 7, 7, 206, 34},
        {"", 2004, "Edit", 0x50810080u, 14, 19, 171, 14},
        {">>", 2005, "Button", 0x50010000u, 191, 19, 15, 14},
        {"Joints and animations", 2006, "Button", 0x50010003u, 14, 47, 192, 10},
        {"&OK", 1, "Button", 0x50010001u, 52, 65, 50, 14},
        {"&Cancel", 2, "Button", 0x50010000u, 118, 65, 50, 14},
    };
    const auto& controls = PlugInScript().Dialogs().at(0).controls;
    // The loop is bounded by the parsed controls but also indexes `expected`, so a longer parsed
    // list would read past the array without this stop.
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(controls[i].text, expected[i].text);
        EXPECT_EQ(controls[i].id, expected[i].id);
        EXPECT_EQ(controls[i].className, expected[i].className);
        EXPECT_EQ(controls[i].style, expected[i].style);
        EXPECT_EQ(controls[i].x, expected[i].x);
        EXPECT_EQ(controls[i].y, expected[i].y);
        EXPECT_EQ(controls[i].width, expected[i].width);
        EXPECT_EQ(controls[i].height, expected[i].height);
    }
}

TEST(PlugInScript, ApplicationTitleString)
{
    ASSERT_EQ(PlugInScript().Strings().size(), 1u);
    const dialogs::StringResource& s = PlugInScript().Strings()[0];
    EXPECT_EQ(s.id, 57344u);
    EXPECT_EQ(s.language, 0x0409);
    EXPECT_EQ(s.text, "LithTech ABC Importer");
}

TEST(PlugInScript, VersionBlock)
{
    ASSERT_EQ(PlugInScript().Versions().size(), 1u);
    const dialogs::VersionBlock& v = PlugInScript().Versions()[0];
    EXPECT_EQ(v.id, 1u);
    EXPECT_EQ(v.fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(v.productVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(v.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(v.fileFlags, 0u);
    EXPECT_EQ(v.fileOs, 0x4u);
    EXPECT_EQ(v.fileType, 0x2u);
    EXPECT_EQ(v.fileSubtype, 0u);
    ASSERT_EQ(v.stringTables.size(), 1u);
    EXPECT_EQ(v.stringTables[0].key, "040704b0");
    // Vector equality makes the order count as well as the text, and the entries with empty values
    // have to be present too.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"Comments", "LithTech ABC Import for MilkShape"},
        {"FileDescription", "Vornick DLL"},
        {"FileVersion", "1.0"},
        {"InternalName", "Vornick PlugIn"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Vornick.DLL"},
        {"PrivateBuild", ""},
        {"ProductName", "Vornick Dynamic Link Library"},
        {"ProductVersion", "1.0"},
        {"SpecialBuild", ""},
    };
    EXPECT_EQ(v.stringTables[0].values, strings);
    // The pair repeats the string table's key as numbers: 0407 is 0x407, and 04b0 in hexadecimal
    // is 1200.
    EXPECT_EQ(v.translations,
              (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0x407, 1200}}));
}

TEST(PlugInScript, BuiltTableMatchesTheScript)
{
    const CResourceScript& script = PlugInScript();
    ASSERT_EQ(g_moduleResources.dialogs.size(), script.Dialogs().size());
    const dialogs::DialogTemplate& built = g_moduleResources.dialogs[0];
    const dialogs::DialogTemplate& parsed = script.Dialogs()[0];
    EXPECT_EQ(built.style, parsed.style);
    EXPECT_EQ(built.caption, parsed.caption);
    ASSERT_EQ(built.controls.size(), parsed.controls.size());
    // The built controls are compared on a selection of fields: text, id, style, x and height. The
    // two counts were asserted equal above, so one index serves both lists.
    for (std::size_t i = 0; i < built.controls.size(); ++i)
    {
        EXPECT_EQ(built.controls[i].text, parsed.controls[i].text);
        EXPECT_EQ(built.controls[i].id, parsed.controls[i].id);
        EXPECT_EQ(built.controls[i].style, parsed.controls[i].style);
        EXPECT_EQ(built.controls[i].x, parsed.controls[i].x);
        EXPECT_EQ(built.controls[i].height, parsed.controls[i].height);
    }
    EXPECT_EQ(dialogs::LoadString(&g_moduleResources, 57344), "LithTech ABC Importer");
    // The id next to the only string must give a result that tests as false, not the neighbouring
    // text.
    EXPECT_FALSE(dialogs::LoadString(&g_moduleResources, 57345));
}

// Follows several features through one dialog. IDD_ONE becomes 7 through the included header;
// LANGUAGE 0x07, 0x01 becomes 0x01 << 10 | 0x07 = 0x0407; each doubled quote becomes one quote;
// 0x50000000 | 0x80 becomes 0x50000080. Braces stand in for BEGIN and END, and both kinds of
// comment are skipped.
TEST(ResourceScriptReader, DefinesFromHeaderQuotesBracesAndJoinedStyles)
{
    // The header has to be on disk before small.rc is read, because the reader opens it for the
    // #include.
    WriteScript("ids.h", "#ifndef IDS_H\n#define IDS_H\n#define IDD_ONE 7\n#define IDC_BOX 0x10\n"
                         "#endif\n");
    const auto path = WriteScript("small.rc", "#include \"ids.h\"\n"
                                              "/* a block\n comment */ LANGUAGE 0x07, 0x01\n"
                                              "IDD_ONE DIALOG 1, 2, 3, 4\n"
                                              "STYLE 0x80000000 | 0x40\n"
                                              "{\n"
                                              "  CONTROL \"say \"\"hi\"\"\", IDC_BOX, \"Edit\", "
                                              "0x50000000 | 0x80, 5, 6, 7, 8 // trailing\n"
                                              "}\n");
    const CResourceScript script = CResourceScript::Read(path);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    const dialogs::DialogTemplate& d = script.Dialogs()[0];
    EXPECT_EQ(d.id, 7);
    EXPECT_EQ(d.language, 0x0407);
    EXPECT_EQ(d.style, 0x80000040u);
    EXPECT_EQ(d.height, 4);
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].text, "say \"hi\"");
    EXPECT_EQ(d.controls[0].id, 0x10);
    EXPECT_EQ(d.controls[0].style, 0x50000080u);
}

TEST(ResourceScriptReader, CaptionAndFontAddTheirStyleBits)
{
    // The resource compiler adds WS_CAPTION for CAPTION and DS_SETFONT for FONT; so do we.
    const auto path = WriteScript("bits.rc", "5 DIALOG 0, 0, 10, 10\nSTYLE 0x80000000\n"
                                             "CAPTION \"c\"\nFONT 8, \"f\"\nBEGIN\nEND\n");
    // 0x80000000 from STYLE, 0x00C00000 for the caption and 0x40 for the font add up to
    // 0x80C00040.
    EXPECT_EQ(CResourceScript::Read(path).Dialogs().at(0).style, 0x80C00040u);
}

// One script that must be refused. The message begins with the number of the offending line,
// counted from 1.
struct BadScript
{
    const char* text;
    const char* message; // what the error says after the file name
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadScript& c, std::ostream* out)
{
    *out << c.text;
}

class ResourceScriptErrors : public testing::TestWithParam<BadScript>
{
};

TEST_P(ResourceScriptErrors, NameTheFileAndTheLine)
{
    const auto path = WriteScript("bad.rc", GetParam().text);
    try
    {
        // Only the exception matters, so the result is dropped. FAIL on the next line is reached
        // only when nothing was thrown; an exception of another type passes the catch below and is
        // reported by the test framework.
        CResourceScript::Read(path);
        FAIL() << "the script was accepted";
    }
    catch (const dialogs::CResourceScriptError& error)
    {
        EXPECT_EQ(std::string(error.what()), path.string() + ":" + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceScriptErrors,
    testing::Values(
        BadScript{"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"x\", 3, 0, 0, 1, 1\nEND\n",
                  "3: only CONTROL statements are read in a dialog, not 'LTEXT'"},
        BadScript{"1 DIALOGEX 0, 0, 1, 1\n", "1: the resource kind 'DIALOGEX' is not supported"},
        BadScript{"STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", "3: a string is not closed on its line"},
        BadScript{"#include <windows.h>\n", "1: only #include \"header\" is read, not <windows.h>"},
        BadScript{"1 DIALOG 0, 0, 1 1\n", "1: expected a comma, found '1'"}));

TEST(ResourceTableWriter, LiteralKeepsEveryByte)
{
    using namespace std::string_literals;
    // The expected value is source text, with the byte count passed separately so that a zero byte
    // cannot cut the string short. Here a, the quote, b, the backslash and c make 5, although the
    // escapes make the literal longer.
    EXPECT_EQ(dialogs::CppLiteral("a\"b\\c"), R"(std::string_view("a\"b\\c", 5))");
    // A digit after a zero byte must not join the escape.
    EXPECT_EQ(dialogs::CppLiteral("a\0"s
                                  "1"),
              R"(std::string_view("a\0001", 3))");
    // 0xE4 is 344 in octal. An octal escape ends after three digits, whereas a hexadecimal one
    // would swallow any hexadecimal digits that follow.
    EXPECT_EQ(dialogs::CppLiteral("\xE4"), R"(std::string_view("\344", 1))");
}

} // namespace
