// The export module's resource script: its dialog, the caption of its boxes and its version block.
#include "dialogs/ResourceScript.h"

#include <gtest/gtest.h>

namespace
{

// The script is read on the first call and kept in a function-local static, so the tests share one
// parsed object and the reference stays valid to the end of the run.
const dialogs::CResourceScript& ExportScript()
{
    static const dialogs::CResourceScript script =
        dialogs::CResourceScript::Read(VORNICK_EXPORT_SCRIPT);
    return script;
}

TEST(ExportScript, DialogIsTheFileNameDialogWithoutTheJointsBox)
{
    // An ASSERT, because element 0 is bound on the next line and an empty list has none.
    ASSERT_EQ(ExportScript().Dialogs().size(), 1u);
    const dialogs::DialogTemplate& d = ExportScript().Dialogs()[0];
    EXPECT_EQ(d.id, 2100);
    EXPECT_EQ(d.language, 0x0409);
    EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{0, 0, 220, 71}));
    EXPECT_EQ(d.style, 0x80C800C0u);
    EXPECT_EQ(d.caption, "LithTech ABC Exporter");
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.faceName, "MS Sans Serif");

    // Listed in the order of the script: the loop pairs controls by index, so swapping two
    // controls fails the test even when their contents are unchanged.
    const dialogs::ControlTemplate expected[] = {
        {"Filename", -1, "Button", 0x50000007u, 7, 7, 206, 34},
        {"", 2004, "Edit", 0x50810080u, 14, 19, 171, 14},
        {">>", 2005, "Button", 0x50010000u, 191, 19, 15, 14},
        {"&OK", 1, "Button", 0x50010001u, 52, 49, 50, 14},
        {"&Cancel", 2, "Button", 0x50010000u, 118, 49, 50, 14},
    };
    // The sizes must agree before the loop, which uses the same index for both lists and would
    // otherwise run past the end of the expected array.
    ASSERT_EQ(d.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < d.controls.size(); ++i)
    {
        const dialogs::ControlTemplate& c = d.controls[i];
        const dialogs::ControlTemplate& e = expected[i];
        // Adds the control's index to a failure message, which would otherwise not tell which pass
        // of the loop failed.
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.className, e.className);
        EXPECT_EQ(c.style, e.style);
        // One array for the whole rectangle shows all four numbers on a failure. The inner
        // parentheses keep the commas between braces from splitting the macro's arguments.
        EXPECT_EQ((std::array{c.x, c.y, c.width, c.height}),
                  (std::array{e.x, e.y, e.width, e.height}));
    }
}

TEST(ExportScript, TitleStringAndVersionBlockNameTheExporter)
{
    ASSERT_EQ(ExportScript().Strings().size(), 1u);
    EXPECT_EQ(ExportScript().Strings()[0].id, 57344u);
    EXPECT_EQ(ExportScript().Strings()[0].language, 0x0409);
    EXPECT_EQ(ExportScript().Strings()[0].text, "LithTech ABC Exporter");

    ASSERT_EQ(ExportScript().Versions().size(), 1u);
    const dialogs::VersionBlock& v = ExportScript().Versions()[0];
    EXPECT_EQ(v.fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(v.fileType, 0x2u);
    ASSERT_EQ(v.stringTables.size(), 1u);
    EXPECT_EQ(v.stringTables[0].key, "040704b0");
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"Comments", "LithTech ABC Export for MilkShape"},
        {"FileDescription", "VornickExport DLL"},
        {"FileVersion", "1.0"},
        {"InternalName", "VornickExport PlugIn"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "VornickExport.DLL"},
        {"PrivateBuild", ""},
        {"ProductName", "VornickExport Dynamic Link Library"},
        {"ProductVersion", "1.0"},
        {"SpecialBuild", ""},
    };
    // The pairs are compared as a whole, in order, so an entry with an empty value must still be
    // present and in its place.
    EXPECT_EQ(v.stringTables[0].values, strings);
}

} // namespace
