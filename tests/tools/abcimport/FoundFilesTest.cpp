// A game's folders converted as a player has them: skins found by the model's name beside it and
// in --textures-from folders, or named in a --skins list; child models in --child-models-from
// folders; -q; the order of warnings and summary; --skip-existing.
#include "tests/fixtures/DtxFixture.h"
#include "tests/fixtures/PiecesChildModel.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/PngFixture.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace
{

namespace fs = std::filesystem;
using fixture::Bytes;

void Write(const fs::path& path, const std::string& bytes)
{
    // Callers can name a file in folders that do not exist yet; folders that are there already are
    // no error.
    fs::create_directories(path.parent_path());
    // Truncating matters where a test writes the same path again, as the skins list test does for
    // each case. The stream closes when the function returns, so the file is complete before
    // abcimport is started.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void Write(const fs::path& path, const Bytes& bytes)
{
    // Built from the two iterators, the string keeps zero bytes, at which a C string would end.
    Write(path, std::string(bytes.begin(), bytes.end()));
}

// The version-12 sample, its two texture indices in use; `child` keeps its child model entry.
Bytes Sample12(bool child = false)
{
    fixture::pieces::Model model = fixture::pieces::PiecesSampleModel();
    if (!child)
    {
        // Both lists are cut to their first entry together, so that no binding block stays behind
        // for a child model that is gone.
        model.childModels.resize(1);
        model.bindingBlocks.resize(1);
    }
    return model.Build();
}

Bytes Dtx()
{
    return fixture::MakeDtx(fixture::kDtx32Bit, 8, 4);
}

Bytes Png(std::uint32_t width, std::uint32_t height)
{
    // Four bytes for each pixel, all of the same value: a picture of 3 by 1 takes 12. The pictures
    // differ in size alone, which is what EmbeddedSizes reads back.
    return fixture::MakeRgbaPng(width, height, Bytes(4 * width * height, 200));
}

using Size = std::pair<unsigned, unsigned>;

// The width and height of each material's embedded PNG, from its header, which tell the
// pictures of these fixtures apart.
std::vector<Size> EmbeddedSizes(const std::string& path)
{
    // The importer owns the scene and frees it when the function returns, so the sizes are copied
    // out as plain numbers.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    // An ASSERT cannot be used in a function that returns a value. The test therefore goes on
    // after a failure, and the loop has to check the scene again.
    EXPECT_NE(scene, nullptr) << path << ": " << importer.GetErrorString();
    std::vector<Size> sizes;
    for (unsigned m = 0; scene && m < scene->mNumMaterials; ++m)
    {
        aiString file;
        // A material without a diffuse texture adds nothing, so an untextured model gives an empty
        // list.
        if (scene->mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, 0, &file) != aiReturn_SUCCESS)
            continue;
        const aiTexture* texture = scene->GetEmbeddedTexture(file.C_Str());
        // In assimp a height of 0 marks a texture kept as a compressed file, whose width is then
        // its length in bytes. The header is read up to byte 23, so more than 24 bytes is enough.
        EXPECT_TRUE(texture && texture->mHeight == 0 && texture->mWidth > 24);
        if (!texture || texture->mHeight != 0 || texture->mWidth <= 24)
            continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(texture->pcData);
        // PNG stores its numbers with the highest byte first: the bytes 0, 0, 0, 3 give 3. The
        // first byte is made unsigned before the shift, which could otherwise reach the sign bit
        // of an int.
        const auto number = [bytes](int at) {
            return unsigned(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
                   bytes[at + 3];
        };
        // The width is at 16, after the signature of 8 bytes and the length and type of the first
        // chunk, 4 bytes each; the height follows it at 20.
        sizes.push_back({number(16), number(20)});
    }
    return sizes;
}

std::vector<std::string> AnimationNames(const std::string& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    EXPECT_NE(scene, nullptr) << path << ": " << importer.GetErrorString();
    std::vector<std::string> names;
    for (unsigned a = 0; scene && a < scene->mNumAnimations; ++a)
        names.push_back(scene->mAnimations[a]->mName.C_Str());
    // The names were copied into strings, so they outlast the scene, which goes with the importer.
    return names;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Models/ with a skin beside one model (in upper case), Skins/ with both skins of another, and a
// list giving the third its own picture over the one beside it.
struct GameFolders
{
    std::string root, models, skins, list;
};

GameFolders WriteGameFolders(const std::string& name)
{
    // Each picture has a size that tells which file was used. For the model "listed", 1 by 1 would
    // mean the picture beside it and 1 by 2 the one from the list. For "Far", 3 by 1 is the first
    // texture and 2 by 1, from the name ending in _head, the second.
    GameFolders f;
    f.root = CTempFolder(name);
    f.models = f.root + "/Models";
    f.skins = f.root + "/Skins";
    f.list = f.root + "/skins.txt";
    Write(f.models + "/beside.abc", Sample12());
    Write(f.models + "/BESIDE.PNG", Png(1, 1));
    Write(f.models + "/Far.abc", Sample12());
    Write(f.skins + "/far.png", Png(3, 1));
    Write(f.skins + "/FAR_head.png", Png(2, 1));
    Write(f.models + "/listed.abc", Sample12());
    Write(f.models + "/listed.png", Png(1, 1));
    Write(f.root + "/custom/listed.png", Png(1, 2));
    Write(f.list, "# the game's own\n\nLISTED.abc:  custom/listed.png   # its own picture\n");
    return f;
}

} // namespace

TEST(FoundSkins, ABatchFindsSkinsBesideInFoldersAndInTheList)
{
    const GameFolders f = WriteGameFolders("skins-found");
    const std::string out = f.root + "/out";
    const AbcImportRun run = RunAbcImport(
        {f.models, "-d", out, "-f", "glb", "--textures-from", f.skins, "--skins", f.list, "-q"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(EmbeddedSizes(out + "/beside.glb"), std::vector<Size>{Size(1, 1)});
    // The order counts: the sizes follow the materials, with the picture for texture 0 before the
    // one for texture 1.
    EXPECT_EQ(EmbeddedSizes(out + "/Far.glb"), (std::vector<Size>{{3, 1}, {2, 1}}));
    // The list wins over the name.
    EXPECT_EQ(EmbeddedSizes(out + "/listed.glb"), std::vector<Size>{Size(1, 2)});

    // The same folders and list, but --info says in words where each picture came from: beside the
    // model, in a folder given, or at a line of the list.
    const AbcImportRun info =
        RunAbcImport({"--info", f.models, "--textures-from", f.skins, "--skins", f.list});
    EXPECT_TRUE(Contains(info.out, "  texture 0: " + f.models +
                                       "/BESIDE.PNG (found beside the "
                                       "model)\n"))
        << info.out;
    EXPECT_TRUE(Contains(info.out,
                         "  texture 1: " + f.skins + "/FAR_head.png (found in " + f.skins + ")\n"));
    EXPECT_TRUE(Contains(info.out, f.root + "/custom/listed.png (listed at " + f.list + ":3)"));

    // BESIDE.PNG is still next to its model, so the empty list of sizes shows that --no-textures
    // stops the search by name.
    const AbcImportRun none =
        RunAbcImport({f.models, "-d", f.root + "/plain", "--no-textures", "-q"});
    ASSERT_EQ(none.status, 0) << none.errors;
    EXPECT_TRUE(EmbeddedSizes(f.root + "/plain/beside.glb").empty());
}

// A skin found by name that cannot be read leaves the model untextured with a warning; one the
// list names refuses the model.
TEST(FoundSkins, AnUnreadableSkinWarnsWhenFoundAndRefusesWhenListed)
{
    const std::string root = CTempFolder("skins-unreadable");
    Write(root + "/guard.abc", Sample12());
    Bytes old = Dtx();
    old[4] = 0xFF; // a version that is not read
    Write(root + "/guard.dtx", old);
    const AbcImportRun found = RunAbcImport({root + "/guard.abc", "-o", root + "/guard.glb"});
    ASSERT_EQ(found.status, 0) << found.errors;
    EXPECT_TRUE(Contains(found.errors, root + "/guard.abc: warning: the skin " + root +
                                           "/guard.dtx cannot be read ("))
        << found.errors;
    EXPECT_TRUE(EmbeddedSizes(root + "/guard.glb").empty());

    // The same unreadable picture is now named in a list. The run must end with status 1 and leave
    // no output, where the run above gave a warning and an untextured model.
    Write(root + "/list.txt", "guard.abc: guard.dtx\n");
    const AbcImportRun listed = RunAbcImport(
        {root + "/guard.abc", "-o", root + "/listed.glb", "--skins", root + "/list.txt"});
    EXPECT_EQ(listed.status, 1) << listed.errors;
    EXPECT_FALSE(fs::exists(root + "/listed.glb"));
}

TEST(FoundSkins, AListThatDoesNotParseIsAUsageErrorNamingItsLine)
{
    const std::string root = CTempFolder("skins-list");
    Write(root + "/m.abc", Sample12());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"# fine\nm.abc skin.png\n", ":2: a line is MODEL: TEXTURE..., but it has no colon"},
        {"m.abc:\n", ":1: no texture is given for m.abc"},
        {"m.abc: skin.tga\n", ":1: a skin is a .dtx or .png picture, not skin.tga"},
        {"m.abc: a.png\nM.ABC: b.png\n", ":2: M.ABC is listed already on line 1"},
    };
    for (const auto& [text, message] : cases)
    {
        Write(root + "/list.txt", text);
        const AbcImportRun run =
            RunAbcImport({root + "/m.abc", "-o", root + "/m.glb", "--skins", root + "/list.txt"});
        // Status 2, as for a wrong command line, and not the 1 that a listed but unreadable
        // picture gives.
        EXPECT_EQ(run.status, 2) << text;
        EXPECT_TRUE(Contains(run.errors, "abcimport: " + root + "/list.txt" + message))
            << run.errors;
    }
}

// The children live in a folder of their own; a static output neither reads nor warns of them.
TEST(FoundChildModels, AreFoundInTheFoldersGivenAndReadOnlyForAnimations)
{
    const std::string root = CTempFolder("children-from");
    Write(root + "/Models/parent.abc", Sample12(true));
    // The file is BASE.abc while the parent asks for base.abc, so the search has to ignore case.
    Write(root + "/Models/Anims/BASE.abc", fixture::pieces::PiecesChildModel().Build());
    const std::string anims = root + "/Models/Anims";
    const AbcImportRun run = RunAbcImport({root + "/Models/parent.abc", "-o", root + "/a.glb",
                                           "--animated", "--child-models-from", anims});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // The names are compared in order as well, so a child's animations put in another place would
    // fail.
    EXPECT_EQ(AnimationNames(root + "/a.glb"),
              (std::vector<std::string>{"Idle", "Wave", "base", "Dance"}));

    // Anims lies right below the model's folder and still is not searched without the option; the
    // warning names Models alone.
    const AbcImportRun missing =
        RunAbcImport({root + "/Models/parent.abc", "-o", root + "/b.glb", "--animated"});
    EXPECT_TRUE(Contains(missing.errors, "no file \"base.abc\" in " + root + "/Models\n"))
        << missing.errors;
    // The folder is checked even though this run, without --animated, would not read any child
    // model.
    const AbcImportRun notFolder = RunAbcImport({root + "/Models/parent.abc", "-o", root + "/c.glb",
                                                 "--child-models-from", root + "/nowhere"});
    EXPECT_EQ(notFolder.status, 2);
    // The child is as hard to find as in the run that warned, so empty errors show that a static
    // output does not look for it.
    const AbcImportRun still = RunAbcImport({root + "/Models/parent.abc", "-o", root + "/s.glb"});
    ASSERT_EQ(still.status, 0) << still.errors;
    EXPECT_EQ(still.errors, "");
}

// A batch with a warning (a child left out) and a refusal (a damaged file): -q keeps the refusal
// alone; without it every warning comes before the summary and the refusals after it.
TEST(BatchMessages, QuietKeepsRefusalsAndWarningsComeBeforeTheSummary)
{
    const std::string root = CTempFolder("batch-messages");
    Write(root + "/in/a.abc", Sample12(true));
    Write(root + "/in/bad.abc", std::string("not a model"));
    // With -q the summary goes as well as the warnings, so standard output is empty, but the
    // status still reports the refused file.
    const AbcImportRun quiet = RunAbcImport({root + "/in", "-d", root + "/q", "--animated", "-q"});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.out, "");
    EXPECT_FALSE(Contains(quiet.errors, "warning")) << quiet.errors;
    EXPECT_TRUE(Contains(quiet.errors, root + "/in/bad.abc: ")) << quiet.errors;

    // The shell joins standard error to standard output, because the order of lines from two
    // streams captured apart could not be compared. The single quotes keep paths with spaces
    // whole.
    const std::string command = "'" + std::string(ABCIMPORT_PATH) + "' '" + root + "/in' -d '" +
                                root + "/o' --animated 2>&1";
    const ProgramRun both = RunProgram("/bin/sh", {"-c", command});
    const auto warning = both.out.find(root + "/in/a.abc: warning: child model");
    const auto summary = both.out.find("abcimport: imported 1 of 2 files into");
    const auto refusal = both.out.find("abcimport: " + root + "/in/bad.abc: ");
    // These must stop the test: npos is the largest value, so a refusal that was never printed
    // would pass the check that it comes after the summary.
    ASSERT_NE(warning, std::string::npos) << both.out;
    ASSERT_NE(summary, std::string::npos) << both.out;
    ASSERT_NE(refusal, std::string::npos) << both.out;
    EXPECT_LT(warning, summary);
    EXPECT_LT(summary, refusal);
}

TEST(SkipExisting, KeepsTheOutputsThatExistAndConvertsTheRest)
{
    const std::string root = CTempFolder("skip-existing");
    for (const char* name : {"a", "b", "c", "d", "e"})
        Write(root + "/in/" + name + ".abc", Sample12());
    // This text is no model, so finding it unchanged proves that the file was left alone. Outputs
    // exist for b and d, which leaves a, c and e: 3 of 5 imported and 2 skipped.
    Write(root + "/out/b.glb", std::string("kept"));
    Write(root + "/out/d.glb", std::string("kept"));
    const AbcImportRun run = RunAbcImport({root + "/in", "-d", root + "/out", "--skip-existing"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, "abcimport: imported 3 of 5 files into " + root +
                           "/out; 2 skipped (they exist); 0 refused\n");
    EXPECT_EQ(tooltest::ReadFile(root + "/out/b.glb"), "kept");
    EXPECT_TRUE(fs::exists(root + "/out/e.glb"));

    // The input is a and the output d, so what counts is whether the output's own path exists.
    // Skipping the one file asked for is still a success.
    const AbcImportRun one =
        RunAbcImport({root + "/in/a.abc", "-o", root + "/out/d.glb", "--skip-existing"});
    EXPECT_EQ(one.status, 0) << one.errors;
    EXPECT_EQ(tooltest::ReadFile(root + "/out/d.glb"), "kept");
    // The two options contradict each other on a file that exists, so giving both is a usage
    // error.
    const AbcImportRun clash =
        RunAbcImport({root + "/in", "-d", root + "/out", "--skip-existing", "--force"});
    EXPECT_EQ(clash.status, 2);
}
