// An .ms3d input of the converter: read into a host model, exported to a model of pieces and
// loaded on as a file of pieces, or refused with the reader's words before anything is built.
#include "tools/abcimport/load/Ms3dInput.h"

#include "modellib/HostModel.h"
#include "tests/fixtures/Ms3dFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace
{

// Feeds .ms3d bytes from a fixture to LoadMs3dBytes and checks both ways it can end. An intact
// file must arrive as a pieces model plus a host model with bones; a damaged one must be refused
// with a status and a message naming the file and the faulty field. The helper here only exposes a
// stored name's bytes for comparison.
std::string_view Text(const AbcString& s)
{
    return s.text.Bytes();
}

TEST(Ms3dInput, IsExportedAndLoadedOnAsAFileOfPieces)
{
    const fixture::Ms3dFixture file = fixture::MakeMs3d();
    ASSERT_TRUE(IsMs3dBytes(file.bytes));
    const JointRequest joints;
    const LoadedInput loaded = LoadMs3dBytes("model.ms3d", file.bytes, 0, &joints, false);
    ASSERT_TRUE(loaded.Imported()) << loaded.refusal;
    const CAbcPiecesModel* pieces = PiecesModel(loaded);
    ASSERT_NE(pieces, nullptr);
    // Asserted before indexing, since the names are read from entries 0 and 1.
    ASSERT_EQ(pieces->m_pieces.size(), 2u);
    EXPECT_EQ(Text(pieces->m_pieces[0].name), "body");
    EXPECT_EQ(Text(pieces->m_pieces[1].name), "head");
    ASSERT_EQ(pieces->m_nodes.size(), 2u);
    EXPECT_EQ(msHost_View(loaded.host.get()).bones.size(), 2u);
}

TEST(Ms3dInput, RefusalsNameTheFieldAndBuildNothing)
{
    struct Case
    {
        const char* name;
        // Edits an intact fixture in place; its `at` table gives a field's byte offset by name.
        std::function<void(fixture::Ms3dFixture&)> damage;
        ImportStatus status;
        std::string_view words;
    };
    // Each case breaks one thing. Cutting one byte after the start of nNumJoints leaves that field
    // incomplete, and bone 99 is far past the two joints the fixture has.
    const Case cases[] = {
        {"version", [](fixture::Ms3dFixture& f) { fixture::PutS32(f.bytes, f.at["version"], 3); },
         ImportStatus::UnsupportedVersion, "version 3"},
        {"cut short", [](fixture::Ms3dFixture& f) { f.bytes.resize(f.at["nNumJoints"] + 1); },
         ImportStatus::Damaged, "nNumJoints"},
        {"bone", [](fixture::Ms3dFixture& f) { f.bytes[f.at["vertex 0 boneId"]] = 99; },
         ImportStatus::Damaged, "boneId of vertex 0"},
        {"vertex index",
         [](fixture::Ms3dFixture& f) { fixture::PutU16(f.bytes, f.at["triangle 0 vertex 0"], 40); },
         ImportStatus::Damaged, "vertex index of triangle 0"},
    };
    for (const Case& c : cases)
    {
        // Built afresh for each case, so one case's damage cannot cause the next one's refusal.
        fixture::Ms3dFixture file = fixture::MakeMs3d();
        c.damage(file);
        const LoadedInput loaded = LoadMs3dBytes("model.ms3d", file.bytes, 0, nullptr, false);
        EXPECT_FALSE(loaded.Imported()) << c.name;
        EXPECT_EQ(loaded.outcome.status, c.status) << c.name;
        // Only a part of the message is matched, so its wording may change as long as the field
        // and the file name stay in it.
        EXPECT_NE(loaded.refusal.find(c.words), std::string::npos)
            << c.name << ": " << loaded.refusal;
        EXPECT_NE(loaded.refusal.find("model.ms3d"), std::string::npos) << c.name;
    }
}

} // namespace
