// One input of each status an import can end in, through the pipeline: the kind, the file
// layer's record kept whole, and the words shown for it, composed in one place.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "import/RunImport.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/RecordingHost.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/mman.h>

using namespace fixture;

namespace
{

msModel* const kHost = reinterpret_cast<msModel*>(std::uintptr_t{0x1000});

Bytes SizedModel(std::size_t triangles, std::size_t vertices)
{
    Model m;
    m.vertices.resize(vertices);
    m.triangles.resize(triangles);
    m.animations = {StillAnimation(m.root, 1)};
    return m.Build();
}

Bytes Cut(Bytes bytes, std::size_t by)
{
    bytes.resize(bytes.size() - by);
    return bytes;
}

Bytes PiecesOfVersion(std::uint32_t version)
{
    pieces::Model m = pieces::OneTriangle();
    m.version = version;
    return m.Build();
}

struct StatusCase
{
    const char* name;
    ImportStatus status;
    Bytes file; // written to a file and imported by name; none for a missing file
    std::uint32_t lod;
    std::string words; // the words shown, "PATH" standing for the file's name
    std::string where; // a damaged file's section as the file layer names it
};

std::vector<StatusCase> Cases()
{
    return {
        {"Imported", ImportStatus::Imported, SampleModel().Build(), 0, "", ""},
        {"CannotOpen", ImportStatus::CannotOpen, {}, 0, "Error Opening: PATH", ""},
        {"Damaged", ImportStatus::Damaged, Cut(SizedModel(2, 3), 5), 0,
         "Damaged file: PATH: AnimDims section", "AnimDims section"},
        {"NotAbcFile", ImportStatus::NotAbcFile, Bytes{2, 0, 1, 2}, 0,
         "Damaged file: PATH: not an ABC file: the first section's name is not printable text", ""},
        {"UnsupportedVersion", ImportStatus::UnsupportedVersion, PiecesOfVersion(13), 0,
         "ABC version 13 is not supported: PATH", ""},
        {"TooLarge", ImportStatus::TooLarge, SizedModel(16385, 100), 0,
         "Too many faces (16385) or vertices (100).", ""},
        {"NoSuchLevelOfVersion6", ImportStatus::NoSuchLevel, SampleModel().Build(), 1,
         "No level of detail 1 in PATH: it has level 0 only", ""},
        {"NoSuchLevelOfPieces", ImportStatus::NoSuchLevel, pieces::PiecesSampleModel().Build(), 2,
         "No level of detail 2 in PATH: it has levels 0 and 1", ""},
    };
}

std::string WithPath(std::string words, const std::string& path)
{
    const std::size_t at = words.find("PATH");
    return at == std::string::npos ? words : words.replace(at, 4, path);
}

TEST(ImportStatus, EachKindWithItsRecordAndItsWords)
{
    for (const StatusCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        const std::string path = c.file.empty() && c.status == ImportStatus::CannotOpen
                                     ? WriteTempFile({}, "status.abc") + ".missing"
                                     : WriteTempFile(c.file, std::string(c.name) + ".abc");
        CAbcModel model;
        CAbcPiecesModel pieces;
        ImportOptions options;
        options.lod = c.lod;
        RecordedHostCalls().clear();
        const ImportOutcome outcome =
            RunImport(ImportInput::Streamed(path), options, {model, pieces}, kHost);
        EXPECT_EQ(outcome.status, c.status) << ImportMessage(outcome);
        const std::string message = ImportMessage(outcome);
        const std::string words = WithPath(c.words, path);
        // A damaged file's words go on with the loader's own, which name the record and offset.
        EXPECT_EQ(c.where.empty() ? message : message.substr(0, words.size()), words);
        EXPECT_EQ(outcome.fileError.has_value(), c.status == ImportStatus::Damaged ||
                                                     c.status == ImportStatus::NotAbcFile ||
                                                     c.status == ImportStatus::UnsupportedVersion);
        if (!c.where.empty())
        {
            ASSERT_TRUE(outcome.fileError);
            EXPECT_EQ(outcome.fileError->Where().rfind(c.where, 0), 0u)
                << outcome.fileError->Where();
            EXPECT_EQ(message, "Damaged file: " + path + ": " + outcome.fileError->what());
        }
        // Only an import that went through touches the host model.
        EXPECT_EQ(RecordedHostCalls().empty(), !outcome.Imported());
    }
}

// Bytes past the 4 GiB the file layer numbers cannot be read; the mapping costs no memory.
TEST(ImportStatus, HeldBytesPastFourGiBCannotBeRead)
{
    const std::size_t size = std::size_t{1} << 32;
    void* bytes =
        mmap(nullptr, size + 1, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(bytes, MAP_FAILED);
    CAbcModel model;
    CAbcPiecesModel pieces;
    RecordedHostCalls().clear();
    const ImportOutcome outcome = RunImport(
        ImportInput::Held("huge.abc", {static_cast<const unsigned char*>(bytes), size + 1}), {},
        {model, pieces}, kHost);
    munmap(bytes, size + 1);
    EXPECT_EQ(outcome.status, ImportStatus::CannotRead);
    EXPECT_EQ(ImportMessage(outcome), "Cannot read huge.abc: it is larger than 4 GiB");
    EXPECT_EQ(LoadProblem(outcome), "cannot read the file: it is larger than 4 GiB");
    EXPECT_TRUE(RecordedHostCalls().empty());
}

// The host's library can run out of memory once the host model is emptied: the outcome says so
// in the words the plug-in's boundary gives any failure.
TEST(ImportStatus, OutOfMemoryWhileTheHostModelIsBuilt)
{
    const Bytes file = SampleModel().Build();
    CAbcModel model;
    CAbcPiecesModel pieces;
    RecordedHostCalls().clear();
    HostCallThatRunsOutOfMemory() = 3;
    const ImportOutcome outcome =
        RunImport(ImportInput::Held("sample.abc", file), {}, {model, pieces}, kHost);
    HostCallThatRunsOutOfMemory() = static_cast<std::size_t>(-1);
    EXPECT_EQ(outcome.status, ImportStatus::OutOfMemory);
    EXPECT_EQ(outcome.stage, ImportStage::Build);
    EXPECT_TRUE(outcome.loaded);
    EXPECT_EQ(ImportMessage(outcome), "The import of sample.abc failed: Out of memory.");
    EXPECT_EQ(RecordedHostCalls().size(), 3u);
}

} // namespace
