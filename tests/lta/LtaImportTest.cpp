// An LTA file through the one import pipeline: told by its content, read into the model of
// pieces, and imported as the ABC it was written from, within what six decimals keep.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "framework/CFile.h"
#include "import/RunImport.h"
#include "lta/LtaWriter.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"
#include "tests/fixtures/LtaFixture.h"
#include "tests/fixtures/PiecesChildModel.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/lta/LtaModelCompare.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

// Keeps the host model together with the outcome, so that a test can look at what was built after
// the import has returned.
struct Imported
{
    // Each import gets a fresh, empty host model. Two results can then be compared side by side,
    // and a refused import can be seen to have added nothing.
    HostModelPtr host = MakeHostModel();
    ImportOutcome outcome;
};

// Runs the pipeline on bytes held in memory, with joints on. The path only names the input in
// messages, and no file of that name has to exist.
Imported Import(const std::string& path, std::span<const unsigned char> bytes)
{
    Imported result;
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    const msJointFunctions joints = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    // The options only point at the local table, which therefore has to live until RunImport
    // returns.
    options.jointFunctions = &joints;
    // Child models are looked for on disk beside the parent, and these inputs have no folder.
    options.childModels = false;
    result.outcome =
        RunImport(ImportInput::Held(path, bytes), options, {geometry, pieces}, result.host.get());
    // The model of pieces is a local that ends with this function, so the pointer is cleared
    // before the outcome leaves, or the caller would hold one to a dead object.
    result.outcome.pieces = nullptr;
    return result;
}

// Both arrays must hold at least count floats. The tolerance is absolute, and each element that is
// off is reported, not just the first.
void ExpectNearArray(const float* a, const float* b, int count, float tolerance,
                     const std::string& what)
{
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << " [" << i << "]";
}

// The same model goes in twice, once as binary ABC and once as the text written from it, and the
// two host models are compared. Whole numbers and names must match exactly, while numbers that
// passed through text may differ by its rounding.
TEST(LtaImport, AnLtaImportsAsTheAbcItWasWrittenFrom)
{
    const fixture::Bytes abc = fixture::pieces::PiecesSampleModel().Build();
    CAbcPiecesModel model;
    {
        // The file and its cursor are needed only while loading. The model is used after both are
        // gone.
        CFile file;
        ASSERT_TRUE(file.OpenMemory("sample12.abc", abc.data(), abc.size()));
        CAbcCursor cursor(file);
        model.Load(cursor);
    }
    std::string text;
    Warnings warnings;
    WriteLta(model, text, warnings);
    // White space before the first '(' still makes LTA.
    text = " \r\n\t" + text;

    const Imported fromAbc = Import("sample12.abc", abc);
    const Imported fromLta =
        Import("sample12.lta", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    ASSERT_TRUE(fromAbc.outcome.Imported()) << ImportMessage(fromAbc.outcome);
    ASSERT_TRUE(fromLta.outcome.Imported()) << ImportMessage(fromLta.outcome);
    EXPECT_TRUE(fromLta.outcome.lta);
    EXPECT_FALSE(fromAbc.outcome.lta);
    EXPECT_EQ(fromLta.outcome.family, AbcFamily::Pieces);

    // From here on a and x are the LTA's side, b and y the ABC's. Both views refer into host
    // models owned by the two results above.
    const HostModel& a = msHost_View(fromLta.host.get());
    const HostModel& b = msHost_View(fromAbc.host.get());
    // The loops run to the first side's counts and index both sides, so unequal counts have to
    // stop the test here.
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    ASSERT_EQ(a.materials.size(), b.materials.size());
    for (std::size_t m = 0; m < a.meshes.size(); ++m)
    {
        const HostMesh& x = a.meshes[m];
        const HostMesh& y = b.meshes[m];
        EXPECT_EQ(x.name, y.name);
        ASSERT_EQ(x.vertices.size(), y.vertices.size());
        ASSERT_EQ(x.triangles.size(), y.triangles.size());
        for (std::size_t v = 0; v < x.vertices.size(); ++v)
        {
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(WithinText(x.vertices[v].position[i], y.vertices[v].position[i]));
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(WithinText(x.vertices[v].texCoords[i], y.vertices[v].texCoords[i]));
            EXPECT_EQ(x.vertices[v].boneIndex, y.vertices[v].boneIndex);
        }
        for (std::size_t n = 0; n < x.normals.size(); ++n)
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(WithinText(x.normals[n][i], y.normals[n][i]));
        for (std::size_t t = 0; t < x.triangles.size(); ++t)
            EXPECT_EQ(x.triangles[t].vertexIndices, y.triangles[t].vertexIndices);
    }
    // Joints come from products of the binds and keys, where the text's rounding adds up.
    ASSERT_EQ(a.bones.size(), b.bones.size());
    EXPECT_EQ(a.totalFrames, b.totalFrames);
    for (std::size_t j = 0; j < a.bones.size(); ++j)
    {
        EXPECT_EQ(a.bones[j].name, b.bones[j].name);
        EXPECT_EQ(a.bones[j].parentName, b.bones[j].parentName);
        ExpectNearArray(a.bones[j].position.data(), b.bones[j].position.data(), 3, 1e-5f, "bone");
        ExpectNearArray(a.bones[j].rotation.data(), b.bones[j].rotation.data(), 3, 1e-5f, "bone");
        ASSERT_EQ(a.bones[j].rotationKeys.size(), b.bones[j].rotationKeys.size());
    }
}

TEST(LtaImport, AFaultOfTheTextIsADamagedFileWithItsLine)
{
    std::string text = fixture::lta::SmallModel();
    // The 16 characters replaced are the whole (tri-fs ...) list. The new text has no line break,
    // so the line number in the message stays that of the fixture. A mesh of 3 vertices allows 0
    // to 2, which puts 912 out of range.
    text.replace(text.find("(tri-fs (0 1 2))"), 16, "(tri-fs (0 1 912))");
    const Imported imported =
        Import("bad.lta", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    EXPECT_EQ(imported.outcome.status, ImportStatus::Damaged);
    EXPECT_EQ(ImportMessage(imported.outcome),
              "Damaged file: bad.lta: line 6: (tri-fs ...) names vertex 912 of a mesh of 3");
    // The host model began empty and must still be so: a fault in the text is found before
    // anything is built.
    EXPECT_TRUE(msHost_View(imported.host.get()).meshes.empty());
}

// Node kinds the reader does not know are passed over with a warning each, and the import still
// goes through. The count is asserted first because the next line indexes into the list.
TEST(LtaImport, SkippedNodeKindsAreTheReadersWarnings)
{
    const std::string text = fixture::lta::EveryNodeKind();
    const Imported imported =
        Import("every.lta", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    ASSERT_TRUE(imported.outcome.Imported()) << ImportMessage(imported.outcome);
    ASSERT_EQ(imported.outcome.readWarnings.size(), 4u);
    EXPECT_EQ(imported.outcome.readWarnings[1].subject, "frobnicate");
}

// Binary mode keeps the bytes as they are on platforms that translate line ends. The stream closes
// on return, so the file is complete before an import opens it.
void WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// Needs real files, since a child is found through its name in the parent. The parent stays binary
// ABC and only the child is text, so the two formats meet in one import.
TEST(LtaImport, AChildModelNamedAsAnLtaFileIsReadAsLta)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lta-child-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    fixture::pieces::Model parent = fixture::pieces::PiecesSampleModel();
    // The stored name has a folder, a backslash and capitals, while the file written below is
    // plain base.lta beside the parent. The import has to match the two all the same.
    parent.childModels[1].fileName = "models\\Base.LTA";
    const fixture::Bytes parentBytes = parent.Build();
    WriteFile(folder / "sample12.abc", parentBytes.data(), parentBytes.size());

    const fixture::Bytes childBytes = fixture::pieces::PiecesChildModel().Build();
    CAbcPiecesModel child;
    {
        CFile file;
        ASSERT_TRUE(file.OpenMemory("base.abc", childBytes.data(), childBytes.size()));
        CAbcCursor cursor(file);
        child.Load(cursor);
    }
    std::string text;
    Warnings warnings;
    WriteLta(child, text, warnings);
    WriteFile(folder / "base.lta", text.data(), text.size());

    CAbcModel geometry;
    CAbcPiecesModel pieces;
    HostModelPtr host = MakeHostModel();
    // Default options are used here because the helper above switches child models off.
    const ImportOutcome outcome =
        RunImport(ImportInput::Streamed((folder / "sample12.abc").string()), {}, {geometry, pieces},
                  host.get());
    // Removed before the assertions, since a failed ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(outcome.Imported()) << ImportMessage(outcome);
    ASSERT_EQ(outcome.childModels.children.size(), 1u);
    // The parent's entry 1 is the outcome's child 0, as the parent's entry 0 gets no record.
    const ChildModelRecord& record = outcome.childModels.children[0];
    EXPECT_EQ(record.fate, ChildModelFate::Taken) << record.detail;
    // Compared with the child as loaded from its ABC, so an animation lost on the way through text
    // would show.
    EXPECT_EQ(record.animations, child.m_animations.size());
}

} // namespace
