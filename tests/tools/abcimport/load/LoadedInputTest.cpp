// The converter's one load of an input: the import pipeline on bytes in memory, with the
// positions as read (frame 0 for vertex-animated nodes) kept beside the baked model.
#include "tools/abcimport/load/LoadedInput.h"
#include "abc/AbcModel.h"
#include "modellib/msHost.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/ImportFile.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <unistd.h>

namespace
{

// Builds model bytes with the fixtures, loads them into a LoadedInput and checks its outcome, its
// host model and its geometry or pieces model against each other. Loaded and imported are separate
// results: a model that is too large, or that lacks the asked level, is loaded but not imported,
// while an input that cannot be opened leaves no model at all. The byte reader is also tested by
// itself, for its size limit. The parameterised test at the end repeats the load for several
// levels of detail.
TEST(LoadedInput, BuildsWhatThePlugInsImportBuildsAndKeepsThePositionsAsRead)
{
    const fixture::Model sample = fixture::SampleModel();
    const fixture::Bytes bytes = sample.Build();
    // The reference import further down reads from disk, so the same bytes go into a file as well
    // as straight to LoadInputBytes.
    const std::string path = fixture::WriteTempFile(bytes, "loaded.abc");
    const LoadedInput loaded = LoadInputBytes(path, bytes);
    ASSERT_TRUE(loaded.Imported()) << ImportMessage(loaded.outcome);
    EXPECT_TRUE(loaded.outcome.loaded);
    EXPECT_EQ(loaded.outcome.status, ImportStatus::Imported);

    HostModelPtr expected = MakeHostModel();
    CAbcModel model;
    ASSERT_EQ(ImportFile(model, path, expected.get()).status, ImportStatus::Imported);
    // Comparing the JSON text of both host models covers whatever that text holds in one check,
    // without naming fields here.
    EXPECT_EQ(msHost_JsonText(loaded.host.get()), msHost_JsonText(expected.get()));

    // The vertices a vertex-animated node names hold placeholders; they stand at frame 0 instead.
    std::set<std::size_t> framed;
    // A std::function rather than auto, because the lambda calls itself by name to walk down the
    // children.
    const std::function<void(const fixture::Node&)> collect = [&](const fixture::Node& node)
    {
        framed.insert(node.words.begin(), node.words.end());
        for (const fixture::Node& child : node.children)
            collect(child);
    };
    collect(sample.root);
    // With no framed vertex the loop below would expect every position to be its placeholder, and
    // the frame 0 case would go untested.
    ASSERT_FALSE(framed.empty());

    // The loop indexes this array by the sample's vertex numbers, so a shorter one has to stop the
    // test here.
    ASSERT_EQ(loaded.outcome.positionsBeforeBake.size(), sample.vertices.size());
    // Set once any vertex differs between read and baked. Without it, a load that stored the baked
    // positions in both places could go unnoticed.
    bool moved = false;
    for (std::size_t i = 0; i < sample.vertices.size(); ++i)
    {
        const Vec3& read = loaded.outcome.positionsBeforeBake[i];
        // Exact comparison is intended: a vertex no node names must come through unchanged, while
        // a framed one must differ from its placeholder in at least one coordinate.
        const bool placeholder = read.x == sample.vertices[i].position.x &&
                                 read.y == sample.vertices[i].position.y &&
                                 read.z == sample.vertices[i].position.z;
        EXPECT_EQ(placeholder, !framed.contains(i)) << i;
        const Vec3& baked = GeometryModel(loaded)->m_vertices[i].position;
        moved |= baked.x != read.x || baked.y != read.y || baked.z != read.z;
    }
    EXPECT_TRUE(moved) << "the bake moved no vertex";
}

TEST(LoadedInput, AModelOverTheLimitsStaysLoadedWithoutAHostModel)
{
    fixture::Model model;
    model.vertices.resize(1);
    // The refusal for size comes after the geometry is read, so the outcome and the geometry model
    // both still report all 16385 faces.
    model.triangles.resize(16385);
    model.animations = {fixture::StillAnimation(model.root, 1)};
    const LoadedInput loaded = LoadInputBytes("big.abc", model.Build());
    EXPECT_TRUE(loaded.outcome.loaded);
    EXPECT_FALSE(loaded.Imported());
    EXPECT_EQ(loaded.outcome.status, ImportStatus::TooLarge);
    EXPECT_EQ(loaded.outcome.faces, 16385u);
    ASSERT_NE(GeometryModel(loaded), nullptr);
    EXPECT_EQ(GeometryModel(loaded)->m_triangleCount, 16385u);
}

TEST(LoadedInput, AFileThatCannotBeOpenedHoldsNoModel)
{
    // Only gone.abc is created. Adding a suffix gives a path in a folder that exists but with no
    // file there, so opening fails with exactly the system error expected below.
    const std::string missing = fixture::WriteTempFile({}, "gone.abc") + ".missing";
    const LoadedInput loaded = LoadInput(missing);
    EXPECT_FALSE(loaded.outcome.loaded);
    EXPECT_FALSE(loaded.Imported());
    EXPECT_EQ(loaded.outcome.status, ImportStatus::CannotOpen);
    EXPECT_EQ(ImportMessage(loaded.outcome), "Error Opening: " + missing);
    // LoadProblem gives the system's reason, where ImportMessage gives only the path.
    EXPECT_EQ(LoadProblem(loaded.outcome), "cannot open the file: No such file or directory");
    EXPECT_EQ(GeometryModel(loaded), nullptr);
}

// A pipe or a device has no size to check before the read: the read stops at the limit instead of
// taking all the memory there is (/dev/zero never ends).
TEST(InputBytes, AnInputPastTheLimitIsRefusedWhetherItHasASizeOrNot)
{
    const std::string file = fixture::WriteTempFile(fixture::Bytes(100, 0), "hundred.abc");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const unsigned char bytes[100] = {};
    // One hundred bytes fit in the pipe's buffer, so this write finishes although nothing is
    // reading yet.
    ASSERT_EQ(write(ends[1], bytes, sizeof bytes), static_cast<ssize_t>(sizeof bytes));
    // With the write end closed a reader meets the end of the data instead of waiting for more.
    // The read end stays open until after the loop, since the /proc path refers to it.
    close(ends[1]);
    const std::string piped = "/proc/self/fd/" + std::to_string(ends[0]);
    // Both inputs hold 100 bytes against a limit of 99, one byte too many: the file has a size to
    // look up, the pipe shows its length only by being read.
    for (const std::string& path : {file, piped})
    {
        const InputBytes read = ReadInputBytes(path, 99);
        // A refused input hands back no bytes, not the first 99.
        EXPECT_TRUE(read.bytes.empty()) << path;
        EXPECT_EQ(read.status, ImportStatus::CannotRead);
        EXPECT_EQ(read.problem, "it is larger than 99 bytes");
    }
    close(ends[0]);
    // The limit is inclusive: 100 bytes pass a limit of 100. The file is used because the pipe has
    // been read and closed by now.
    EXPECT_EQ(ReadInputBytes(file, 100).bytes.size(), 100u);
}

} // namespace

namespace
{

// Each level the loaded input can be built from, and the refusal of one the file lacks, which
// still leaves the model loaded for a report.
struct LevelCase
{
    // Also the temporary file's name and the test's suffix, so it must be unique and hold no
    // spaces or punctuation.
    const char* name;
    // Picks the sample to build, and whether a pieces model is expected after the load.
    bool pieces;
    std::uint32_t lod;
    std::vector<std::size_t> triangles; // per mesh; empty when refused
    std::uint32_t levels;               // those the file has when it lacks `lod`; else 0
};

class LoadedLevelTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(LoadedLevelTest, BuildsTheLevelOrNamesThoseThereAre)
{
    const LevelCase& c = GetParam();
    const fixture::Bytes bytes =
        c.pieces ? fixture::pieces::PiecesSampleModel().Build() : fixture::SampleModel().Build();
    const std::string path = fixture::WriteTempFile(bytes, std::string(c.name) + ".abc");
    const LoadedInput loaded = LoadInputBytes(path, bytes, c.lod);
    EXPECT_TRUE(loaded.outcome.loaded);
    // Checked before the refusal branch, so the pieces model must be there even when the level
    // asked for is not.
    EXPECT_EQ(PiecesModel(loaded) != nullptr, c.pieces);
    // A nonzero count marks a case that expects refusal; it returns early because there are no
    // meshes to count.
    if (c.levels != 0)
    {
        EXPECT_FALSE(loaded.Imported());
        EXPECT_EQ(loaded.outcome.status, ImportStatus::NoSuchLevel);
        EXPECT_EQ(loaded.outcome.lod, c.lod);
        EXPECT_EQ(loaded.outcome.levels, c.levels);
        return;
    }
    ASSERT_TRUE(loaded.Imported()) << ImportMessage(loaded.outcome);
    std::vector<std::size_t> triangles;
    for (const HostMesh& mesh : msHost_View(loaded.host.get()).meshes)
        triangles.push_back(mesh.triangles.size());
    EXPECT_EQ(triangles, c.triangles);
}

// Levels count from 0, so a file with two levels accepts 0 and 1 and refuses 2, reporting levels =
// 2. The version 6 sample has one level and already refuses 1.
INSTANTIATE_TEST_SUITE_P(Levels, LoadedLevelTest,
                         testing::Values(LevelCase{"MostDetailed", true, 0, {12, 12, 24}, 0},
                                         LevelCase{"Coarser", true, 1, {6, 6, 12}, 0},
                                         LevelCase{"PastTheLast", true, 2, {}, 2},
                                         LevelCase{"Version6PastLevel0", false, 1, {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
