#include "import/children/ChildModels.h"
#include "import/children/ChildFileRead.h"
#include "import/children/ChildModelFolder.h"
#include "tests/support/ImportFile.h"

#include "tests/fixtures/PiecesChildModel.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/PiecesLoadHelpers.h"
#include "tests/support/RecordingHost.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using fixture::Bytes;
using namespace fixture::pieces;

namespace
{

// A fresh folder of the test's own beneath the test temp folder.
fs::path FreshFolder(const std::string& name)
{
    // The empty placeholder is written just to learn where the fixture keeps its temp files; its
    // content is not used.
    const fs::path base = fs::path(fixture::WriteTempFile({}, "placeholder")).parent_path();
    const fs::path folder = base / "children" / name;
    // Files left by an earlier run would be found by the look-up and could turn a Missing into a
    // Taken, so the folder is emptied before it is made again.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Replaces a file already there and makes the folders above it. The stream closes on return, so
// the bytes are in the file before the caller has anything read it.
std::string Write(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// Writes the parent into `folder` as parent.abc, loads it and joins its children.
ChildModelsOutcome Join(const fs::path& folder, const Model& parent, CAbcPiecesModel& model)
{
    const std::string path = Write(folder / "parent.abc", parent.Build());
    // The model comes from the same bytes as the file. The path is still needed: it tells the
    // look-up which folder to search and which file is the model itself.
    LoadPiecesBytes(model, parent.Build());
    CChildModelFolder files(path, ReadChildFileWhole);
    return JoinChildModels(model, files);
}

// Changes the name in entry 1 and nothing else, so the id and bindings of the sample stay valid
// for whatever file the test puts there.
Model ParentNaming(const std::string& fileName)
{
    Model parent = PiecesSampleModel();
    parent.childModels[1].fileName = fileName;
    return parent;
}

bool Near(float a, float b)
{
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b));
}

} // namespace

// Compares each key of each node with the child fixture. Times and commands must match exactly,
// transforms within Near's tolerance.
TEST(ChildModelsTest, ChildAnimationsFollowTheModelsOwnWithTheBindingsTranslationOnTheRoot)
{
    const fs::path folder = FreshFolder("pair");
    const Model child = PiecesChildModel();
    // The sample names "/base.abc"; the file beside it is spelt in other letter cases.
    Write(folder / "Base.ABC", child.Build());
    CAbcPiecesModel model;
    const ChildModelsOutcome outcome = Join(folder, PiecesSampleModel(), model);

    ASSERT_EQ(outcome.children.size(), 1u);
    const ChildModelRecord& record = outcome.children[0];
    EXPECT_EQ(record.fate, ChildModelFate::Taken) << record.detail;
    EXPECT_EQ(record.entry, 1u);
    // The path reported has the spelling found on disk, not the one stored in the parent.
    EXPECT_EQ(record.path, (folder / "Base.ABC").string());
    // The parent's own animations hold indices 0 and 1, so the child's two start at 2.
    EXPECT_EQ(record.firstAnimation, 2u);
    EXPECT_EQ(record.animations, 2u);
    EXPECT_TRUE(outcome.warnings.empty());

    std::vector<std::string> names;
    for (const AbcPiecesAnimation& animation : model.m_animations)
        names.push_back(Text(animation.name));
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Wave", "base", "Dance"}));

    // The sample's bindings move "base" by (0, 10, -5) and do not list "Dance".
    const std::vector<fixture::V3> moved = {{0, 10, -5}, {0, 0, 0}};
    for (std::size_t a = 0; a < 2; ++a)
    {
        const Animation& theirs = child.animations[a];
        // Skips the parent's two animations: a = 0 is "base" at index 2, a = 1 is "Dance" at index
        // 3.
        const AbcPiecesAnimation& ours = model.m_animations[2 + a];
        ASSERT_EQ(ours.keys.size(), theirs.keys.size());
        for (std::size_t k = 0; k < theirs.keys.size(); ++k)
        {
            EXPECT_EQ(ours.keys[k].timeMs, theirs.keys[k].timeMs);
            EXPECT_EQ(Text(ours.keys[k].command), theirs.keys[k].command);
        }
        for (std::size_t n = 0; n < model.m_nodes.size(); ++n)
        {
            for (std::size_t k = 0; k < theirs.keys.size(); ++k)
            {
                const fixture::Transform& t = theirs.tracks[n][k];
                // The loaded transforms lie in one flat array, all keys of node 0 first, then
                // those of node 1. With 3 keys, node 2 at key 1 is element 2 * 3 + 1 = 7. The
                // fixture nests the same values by node and key.
                const AbcTransform& o = ours.transforms[n * theirs.keys.size() + k];
                // Node 0 is the root. Any other node expects a zero shift, so a translation
                // applied further down the tree fails here.
                const fixture::V3 by = n == 0 ? moved[a] : fixture::V3{};
                SCOPED_TRACE(Text(ours.name) + " node " + std::to_string(n) + " key " +
                             std::to_string(k));
                EXPECT_TRUE(Near(o.position.x, t.position.x + by.x));
                EXPECT_TRUE(Near(o.position.y, t.position.y + by.y));
                EXPECT_TRUE(Near(o.position.z, t.position.z + by.z));
                // Rotations must come through unshifted on the root too: the binding adds to the
                // position alone.
                EXPECT_TRUE(Near(o.rotation.x, t.rotation.x) && Near(o.rotation.y, t.rotation.y) &&
                            Near(o.rotation.z, t.rotation.z) && Near(o.rotation.w, t.rotation.w));
            }
        }
    }
}

// Runs each refusal through the same Join. A child that can't be used must cost the parent
// nothing: the record tells the fate, the two own animations stay and no warning is added.
TEST(ChildModelsTest, ChildrenThatCannotBeUsedAreLeftOutAndTheModelKeepsItsOwn)
{
    const Bytes goodChild = PiecesChildModel().Build();
    Bytes cut = goodChild;
    cut.resize(cut.size() - 30);
    Model version13 = PiecesChildModel();
    version13.version = 13;
    Model fewerNodes = OneTriangle();
    Model otherParents = PiecesChildModel();
    // The head moves from the torso to the root: five nodes still, one parent differs.
    otherParents.root.children.push_back(otherParents.root.children[0].children[0]);
    otherParents.root.children[0].children.erase(otherParents.root.children[0].children.begin());
    // Same shape and parents as the good child, with a single node renamed, so the names alone
    // must be enough to refuse it.
    Model otherName = PiecesChildModel();
    otherName.root.children[0].children[1].name = "L_arm";

    // A good child lies here, in a sibling of the case folders, so "../elsewhere/base.abc" really
    // leads to it. A look-up that followed the stored path would end in Taken and fail the case.
    const fs::path outside = FreshFolder("elsewhere");
    Write(outside / "base.abc", goodChild);
    const struct
    {
        const char* name;
        std::string stored;
        // Puts the case's files in its folder. Cases whose folder should hold nothing but the
        // parent pass a function that does nothing.
        std::function<void(const fs::path&)> files;
        ChildModelFate fate;
    } cases[] = {
        {"missing", "/gone.abc", [](const fs::path&) {}, ChildModelFate::Missing},
        {"damaged", "/base.abc", [&](const fs::path& f) { Write(f / "base.abc", cut); },
         ChildModelFate::Damaged},
        {"not an ABC file", "/base.abc",
         [](const fs::path& f) {
             // Five bytes that are no ABC file get the same fate as a good file cut short.
             Write(f / "base.abc", {'h', 'e', 'l', 'l', 'o'});
         },
         ChildModelFate::Damaged},
        {"unsupported version", "/base.abc",
         [&](const fs::path& f) { Write(f / "base.abc", version13.Build()); },
         ChildModelFate::UnsupportedVersion},
        {"version 6", "/base.abc",
         [](const fs::path& f) { Write(f / "base.abc", fixture::SampleModel().Build()); },
         ChildModelFate::OtherFamily},
        {"fewer nodes", "/base.abc",
         [&](const fs::path& f) { Write(f / "base.abc", fewerNodes.Build()); },
         ChildModelFate::OtherTree},
        {"other parents", "/base.abc",
         [&](const fs::path& f) { Write(f / "base.abc", otherParents.Build()); },
         ChildModelFate::OtherTree},
        {"another node name", "/base.abc",
         [&](const fs::path& f) { Write(f / "base.abc", otherName.Build()); },
         ChildModelFate::OtherTree},
        {"a folder of that name", "/base.abc",
         [](const fs::path& f) { fs::create_directories(f / "base.abc"); },
         ChildModelFate::Unreadable},
        // The file the path leads to is never read: only the input's own folder is.
        {"up the tree", "../elsewhere/base.abc", [](const fs::path&) {}, ChildModelFate::Missing},
        {"an absolute path", (outside / "base.abc").string(), [](const fs::path&) {},
         ChildModelFate::Missing},
        {"no file name", "models\\..", [](const fs::path&) {}, ChildModelFate::NoFileName},
        {"the model itself", "/PARENT.abc", [](const fs::path&) {}, ChildModelFate::TheModelItself},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path folder = FreshFolder(std::string("left out ") + c.name);
        // Has to run after FreshFolder, which empties the folder, and before Join, which looks for
        // the files.
        c.files(folder);
        CAbcPiecesModel model;
        const ChildModelsOutcome outcome = Join(folder, ParentNaming(c.stored), model);
        ASSERT_EQ(outcome.children.size(), 1u);
        EXPECT_EQ(outcome.children[0].fate, c.fate) << outcome.children[0].detail;
        // The record keeps the name exactly as stored, folders and letter case included, even
        // where only its last component was looked for.
        EXPECT_EQ(outcome.children[0].fileName, c.stored);
        EXPECT_EQ(outcome.children[0].animations, 0u);
        EXPECT_EQ(model.m_animations.size(), 2u);
        EXPECT_TRUE(outcome.warnings.empty());
    }
}

TEST(ChildModelsTest, AChildIsReadOneLevelDeepAndEachFileOnce)
{
    const fs::path folder = FreshFolder("one level");
    // The child names the parent back and a grandchild of its own.
    Model child = PiecesChildModel();
    // SelfEntry makes an entry from the node tree and an id; the file name is set afterwards to
    // turn it into a reference to another file.
    child.childModels.push_back(SelfEntry(child.root, 7));
    child.childModels.back().fileName = "parent.abc";
    child.childModels.push_back(SelfEntry(child.root, 9));
    child.childModels.back().fileName = "grandchild.abc";
    // One binding block for each entry added above, so that entries and blocks stay matched by
    // index.
    child.bindingBlocks.push_back({});
    child.bindingBlocks.push_back({});
    Write(folder / "base.abc", child.Build());
    Model grandchild = PiecesChildModel();
    // A name found nowhere else: if the grandchild were read, "Grand" would be taken as a fifth
    // animation instead of being dropped as a duplicate.
    grandchild.animations[1].name = "Grand";
    Write(folder / "grandchild.abc", grandchild.Build());

    Model parent = PiecesSampleModel();
    parent.childModels.push_back(SelfEntry(parent.root, 3));
    // Leads to the same base.abc as entry 1 once the folder is dropped and letter case ignored.
    // The repeat must be recognised by the file found, not by the stored text.
    parent.childModels.back().fileName = "multi\\BASE.abc";
    parent.bindingBlocks.push_back({});
    CAbcPiecesModel model;
    const ChildModelsOutcome outcome = Join(folder, parent, model);

    ASSERT_EQ(outcome.children.size(), 2u);
    EXPECT_EQ(outcome.children[0].fate, ChildModelFate::Taken);
    EXPECT_EQ(outcome.children[1].fate, ChildModelFate::AlreadyRead);
    // For a repeat, the detail holds the path of the file that was read the first time.
    EXPECT_EQ(outcome.children[1].detail, outcome.children[0].path);
    // Two of the parent's and two of the child's; neither the repeated file nor the grandchild
    // adds any.
    ASSERT_EQ(model.m_animations.size(), 4u);
    EXPECT_EQ(Text(model.m_animations[3].name), "Dance");
}

TEST(ChildModelsTest, ANameTakenAlreadyIsLeftOutWithAWarningAndAnotherIdIsOnlyAWarning)
{
    const fs::path folder = FreshFolder("names");
    Model first = PiecesChildModel();
    first.animations[0].name = "Idle"; // the sample's own first animation
    Write(folder / "first.abc", first.Build());
    Model second = PiecesChildModel();
    second.animations[0].name = "Jump";
    second.childModels[0].id = 4;
    Write(folder / "second.abc", second.Build());

    Model parent = PiecesSampleModel();
    parent.childModels[1].fileName = "first.abc";
    parent.childModels.push_back(SelfEntry(parent.root, 3));
    parent.childModels.back().fileName = "second.abc";
    parent.bindingBlocks.push_back({{"Dance", {}, {1, 2, 3}}});
    CAbcPiecesModel model;
    const ChildModelsOutcome outcome = Join(folder, parent, model);

    ASSERT_EQ(outcome.children.size(), 2u);
    EXPECT_EQ(outcome.children[0].animations, 1u);
    EXPECT_EQ(outcome.children[1].fate, ChildModelFate::Taken);
    EXPECT_EQ(outcome.children[1].firstAnimation, 3u);
    EXPECT_EQ(outcome.children[1].animations, 1u);
    std::vector<std::string> names;
    for (const AbcPiecesAnimation& animation : model.m_animations)
        names.push_back(Text(animation.name));
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Wave", "Dance", "Jump"}));
    // The second child's "Dance" is left out, so its binding moves nothing that was taken.
    EXPECT_FLOAT_EQ(model.m_animations[2].transforms[0].position.x,
                    first.animations[1].tracks[0][0].position.x);

    using Kind = WarningKind;
    ASSERT_EQ(outcome.warnings.size(), 3u);
    EXPECT_EQ(outcome.warnings[0].kind, Kind::ChildAnimationNameTaken);
    EXPECT_EQ(outcome.warnings[0].element, 1u);
    EXPECT_EQ(outcome.warnings[0].subject, "Idle");
    EXPECT_EQ(outcome.warnings[1].kind, Kind::ChildModelIdDiffers);
    EXPECT_EQ(outcome.warnings[1].element, 2u);
    EXPECT_EQ(outcome.warnings[1].count, 4u);
    EXPECT_EQ(outcome.warnings[2].kind, Kind::ChildAnimationNameTaken);
    EXPECT_EQ(outcome.warnings[2].subject, "Dance");
}

// No path and no folder object are passed, so the records can be filled from the loaded parent
// alone. They still show the file name that would have been looked for.
TEST(ChildModelsTest, ChildrenNotLookedForAreListedUnread)
{
    CAbcPiecesModel model;
    LoadPiecesBytes(model, PiecesSampleModel().Build());
    const ChildModelsOutcome outcome = ChildModelsNotLookedFor(model);
    ASSERT_EQ(outcome.children.size(), 1u);
    EXPECT_EQ(outcome.children[0].fate, ChildModelFate::NotLookedFor);
    EXPECT_EQ(outcome.children[0].fileName, "/base.abc");
    EXPECT_EQ(outcome.children[0].lookedFor, "base.abc");
    EXPECT_EQ(outcome.children[0].id, 3u);
    EXPECT_EQ(model.m_animations.size(), 2u);
}

TEST(ChildModelsTest, AnAnimationWithAKeyThatIsNoFiniteNumberIsLeftOut)
{
    const fs::path folder = FreshFolder("not finite");
    Model child = PiecesChildModel();
    child.animations[1].tracks[3][2].rotation.y = std::nanf("");
    Write(folder / "base.abc", child.Build());
    Model parent = PiecesSampleModel();
    parent.bindingBlocks[1][0].translation.y = INFINITY; // moves "base"
    CAbcPiecesModel model;
    const ChildModelsOutcome outcome = Join(folder, parent, model);

    ASSERT_EQ(outcome.children.size(), 1u);
    EXPECT_EQ(outcome.children[0].fate, ChildModelFate::Taken);
    EXPECT_EQ(outcome.children[0].animations, 0u);
    EXPECT_EQ(model.m_animations.size(), 2u);
    ASSERT_EQ(outcome.warnings.size(), 2u);
    EXPECT_EQ(outcome.warnings[0].kind, WarningKind::ChildAnimationNotFinite);
    EXPECT_EQ(outcome.warnings[0].subject, "base");
    EXPECT_EQ(outcome.warnings[1].kind, WarningKind::ChildAnimationNotFinite);
    EXPECT_EQ(outcome.warnings[1].subject, "Dance");
}

TEST(ChildModelFolderTest, TheExactSpellingFirstThenTheFirstInByteOrderAndOnlyRegularFiles)
{
    const fs::path folder = FreshFolder("spellings");
    // Needs a file system that tells letter cases apart; on one that doesn't, the three names
    // would be a single file.
    for (const char* name : {"base.abc", "Base.abc", "BASE.abc"})
        Write(folder / name, {'x'});
    // Opening a pipe for reading normally waits for a writer, so a look-up that simply opened what
    // it found would hang here. The mode lets the owner read, which rules out permissions as the
    // cause of the refusal.
    ASSERT_EQ(mkfifo((folder / "pipe.abc").c_str(), 0600), 0);
    CChildModelFolder files((folder / "parent.abc").string(), ReadChildFileWhole);
    EXPECT_EQ(files.Read("Base.abc").path, (folder / "Base.abc").string());
    // No file has this exact spelling, so byte order decides: capitals sort before small letters,
    // which puts "BASE.abc" ahead of "Base.abc" and "base.abc".
    EXPECT_EQ(files.Read("bASE.ABC").path, (folder / "BASE.abc").string());
    const ChildFile pipe = files.Read("PIPE.ABC");
    EXPECT_EQ(pipe.fate, ChildModelFate::Unreadable);
    EXPECT_TRUE(pipe.bytes.empty());
    EXPECT_EQ(files.Read("nothing.abc").fate, ChildModelFate::Missing);
}

// The input's folder first, then the folders given in order, none below; the first that has the
// name wins, and a missing child names every folder looked in.
TEST(ChildModelFolderTest, TheFoldersGivenAreLookedInAfterTheInputsOneLevelEach)
{
    const fs::path folder = FreshFolder("folders");
    Write(folder / "in" / "beside.abc", {'a'});
    Write(folder / "one" / "BESIDE.abc", {'b'});
    Write(folder / "one" / "anim.abc", {'c'});
    Write(folder / "two" / "ANIM.ABC", {'d'});
    Write(folder / "two" / "deep" / "below.abc", {'e'});
    CChildModelFolder files((folder / "in" / "parent.abc").string(), ReadChildFileWhole,
                            {(folder / "one").string(), (folder / "two").string()});
    EXPECT_EQ(files.Read("beside.abc").bytes, Bytes{'a'});
    EXPECT_EQ(files.Read("Anim.abc").bytes, Bytes{'c'});
    const ChildFile below = files.Read("below.abc");
    EXPECT_EQ(below.fate, ChildModelFate::Missing);
    EXPECT_EQ(below.reason, (folder / "in").string() + ", " + (folder / "one").string() + " or " +
                                (folder / "two").string());
}

// The plug-in's import opens the file by name and joins its children as the converter does; asked
// not to, it lists them unread. The host calls are the same either way.
TEST(ChildModelsTest, TheImportJoinsChildrenUnlessAskedNotTo)
{
    const fs::path folder = FreshFolder("import");
    const std::string path = Write(folder / "parent.abc", PiecesSampleModel().Build());
    Write(folder / "base.abc", PiecesChildModel().Build());
    msModel* const host = reinterpret_cast<msModel*>(std::uintptr_t{0x1000});
    std::vector<std::vector<std::string>> calls;
    // Both rounds use the same files but fresh models and options, so animations joined in the
    // first can't show up in the second.
    for (const bool join : {true, false})
    {
        ImportOptions options;
        options.childModels = join;
        CAbcModel geometry;
        CAbcPiecesModel pieces;
        RecordedHostCalls().clear();
        const ImportOutcome outcome = ImportFile(geometry, pieces, path, host, options);
        // Copied before the next round clears the record; the two lists are compared after the
        // loop.
        calls.push_back(RecordedHostCalls());
        ASSERT_TRUE(outcome.Imported()) << ImportMessage(outcome);
        ASSERT_EQ(outcome.childModels.children.size(), 1u);
        EXPECT_EQ(outcome.childModels.children[0].fate,
                  join ? ChildModelFate::Taken : ChildModelFate::NotLookedFor);
        EXPECT_EQ(pieces.m_animations.size(), join ? 4u : 2u);
    }
    EXPECT_EQ(calls[0], calls[1]);
}
