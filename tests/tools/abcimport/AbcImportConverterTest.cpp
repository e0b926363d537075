// abcimport as a converter, run as a program: single files with a preview, the built-in sample,
// batches over folders, and the report.
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before a program is started on it. Empty bytes make an empty file.
void Put(const fs::path& path, const fixture::Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Every file below `folder`, by its path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder)
{
    // Keys are relative so that trees written to different folders can be compared:
    // out1/deep/er/x.bin and out8/deep/er/x.bin both become deep/er/x.bin. Folders are not listed,
    // so an empty one would not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] =
                tooltest::ReadFile(entry.path());
    }
    return files;
}

// The first half of a good file: its start is intact, but the data ends early, which the tests
// below expect to be refused as "Damaged file: ".
fixture::Bytes Damaged()
{
    fixture::Bytes bytes = fixture::SampleModel().Build();
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// The same arguments are run twice and then once more with --force, so the second run meets the
// files that the first one wrote.
TEST(AbcImportConverter, OneFileWithPreviewAndNoOverwriteWithoutForce)
{
    const fs::path folder = CTempFolder("single");
    Put(folder / "sample.abc", fixture::SampleModel().Build());
    const std::vector<std::string> args = {(folder / "sample.abc").string(),
                                           "-o",
                                           (folder / "sample.glb").string(),
                                           "--preview",
                                           (folder / "sample.png").string(),
                                           "--size",
                                           "200x150"};
    const AbcImportRun first = RunAbcImport(args);
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.errors, "");
    EXPECT_TRUE(Contains(first.out, "imported 8 meshes, 344 triangles")) << first.out;
    EXPECT_GT(fs::file_size(folder / "sample.glb"), 0u);
    EXPECT_GT(fs::file_size(folder / "sample.png"), 0u);

    const AbcImportRun again = RunAbcImport(args);
    EXPECT_EQ(again.status, 3);
    // The whole of the error output is compared: the model's file is the only one named, although
    // the preview exists by then as well.
    EXPECT_EQ(again.errors, "abcimport: " + (folder / "sample.glb").string() +
                                ": exists already (--force overwrites it)\n");

    std::vector<std::string> forced = args;
    forced.push_back("--force");
    EXPECT_EQ(RunAbcImport(forced).status, 0);
}

// A folder of refused files leaves no empty folder behind in the output.
TEST(AbcImportConverter, ABatchMakesOnlyTheFoldersItWritesInto)
{
    const fs::path folder = CTempFolder("batch-folders");
    fs::create_directories(folder / "in" / "refused");
    fs::create_directories(folder / "in" / "kept");
    // Three bytes and a line of text, both named .abc, so that they are picked up as inputs and
    // then refused.
    Put(folder / "in" / "refused" / "a.abc", {1, 2, 3});
    Put(folder / "in" / "refused" / "b.abc", {'t', 'e', 'x', 't', '\n'});
    Put(folder / "in" / "kept" / "c.abc", fixture::SampleModel().Build());
    const AbcImportRun run =
        RunAbcImport({(folder / "in").string(), "-d", (folder / "out").string(), "-q"});
    // One refused file is enough for status 1, even though c.abc was converted.
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_TRUE(fs::exists(folder / "out" / "kept" / "c.glb"));
    EXPECT_FALSE(fs::exists(folder / "out" / "refused"));

    // With nothing but refused files, not even the top output folder is made.
    const AbcImportRun none = RunAbcImport(
        {(folder / "in" / "refused").string(), "-d", (folder / "nothing").string(), "-q"});
    EXPECT_EQ(none.status, 1) << none.errors;
    EXPECT_FALSE(fs::exists(folder / "nothing"));
}

// A .gltf output has a .bin file beside it, and with no output name that companion would be called
// just ".bin". Such a file already exists here, and a run that writes only a preview must not take
// it for something it would overwrite.
TEST(AbcImportConverter, APreviewAloneIsNotStoppedByAFileNamedLikeAnEmptyOutputsCompanion)
{
    const fs::path folder = CTempFolder("preview-alone");
    Put(folder / ".bin", {});
    const fs::path before = fs::current_path();
    // The names are relative, so the child has to inherit this folder as its working directory. It
    // is shared by the whole test process and is therefore put back straight after the run.
    fs::current_path(folder);
    const AbcImportRun run = RunAbcImport({"--sample", "-f", "gltf", "--preview", "p.png"});
    fs::current_path(before);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(folder / "p.png"));
}

// A script that lost its input gets no figure it never asked for.
TEST(AbcImportConverter, WithoutInputOrTerminalOnlyTheSampleOptionImportsAnything)
{
    const fs::path output = fs::path(CTempFolder("builtin")) / "sample.json";
    // RunProgram gives /dev/null as standard input, so the program finds no terminal. Status 2
    // marks wrong usage, apart from 1 for a refused file and 3 for an output that was not written.
    const AbcImportRun lost = RunAbcImport({"-o", output.string()});
    EXPECT_EQ(lost.status, 2);
    EXPECT_TRUE(Contains(lost.errors, "abcimport: no input: name an INPUT.abc, or give --sample"))
        << lost.errors;
    EXPECT_FALSE(fs::exists(output));

    const AbcImportRun sample = RunAbcImport({"--sample", "-o", output.string()});
    EXPECT_EQ(sample.status, 0) << sample.errors;
    // examples/sample.abc is written from the same description of the figure.
    EXPECT_EQ(tooltest::ReadFile(output),
              msHost_JsonText(ImportFixture(fixture::SampleModel()).get()));
}

// The two runs differ only in the output's extension, which shows that the refusal comes from
// writing .glb and not from reading the model.
TEST(AbcImportConverter, NonFiniteModelIsRefusedForGlbButWrittenAsJson)
{
    fixture::Model model;
    // One bad coordinate, the x of the first vertex, in a model that is otherwise a plain
    // triangle.
    model.vertices = {{{std::nanf(""), 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    // The mesh's name shows in the message escaped, as the import's own messages show bytes.
    model.root.name = "ro\not";
    model.triangles.resize(1);
    model.triangles[0].corners[1] = 1;
    model.triangles[0].corners[2] = 2;
    model.animations = {fixture::StillAnimation(model.root, 1)};
    const fs::path folder = CTempFolder("nonfinite-run");
    Put(folder / "nan.abc", model.Build());
    const AbcImportRun glb =
        RunAbcImport({(folder / "nan.abc").string(), "-o", (folder / "nan.glb").string()});
    EXPECT_EQ(glb.status, 1);
    // The newline in the name has to appear as the four characters \x0A, which keeps the message
    // on one line.
    EXPECT_TRUE(Contains(glb.errors, "the mesh \"ro\\x0Aot\" holds a vertex position that is not a "
                                     "finite number"))
        << glb.errors;
    EXPECT_FALSE(fs::exists(folder / "nan.glb"));
    EXPECT_EQ(
        RunAbcImport({(folder / "nan.abc").string(), "-o", (folder / "nan.json").string()}).status,
        0);
}

// Two good files and a damaged one lie at different depths, next to a text file. The batch runs
// with one worker and with eight, and both must give the same report and the same bytes.
TEST(AbcImportConverter, BatchImportsTheGoodFilesNamesTheRefusedAndIsTheSameOnAnyWorkerCount)
{
    const fs::path folder = CTempFolder("batch");
    const fs::path input = folder / "in";
    Put(input / "figure.abc", fixture::SampleModel().Build());
    Put(input / "deep" / "er" / "FIGURE2.ABC", fixture::SampleModel().Build());
    Put(input / "deep" / "broken.abc", Damaged());
    Put(input / "notes.txt", {'h', 'i'});

    std::map<std::string, std::string> trees[2];
    int slot = 0;
    for (const char* workers : {"1", "8"})
    {
        // Each worker count gets a folder of its own, out1 and out8, so the second run does not
        // meet the first one's files.
        const fs::path output = folder / (std::string("out") + workers);
        const AbcImportRun run =
            RunAbcImport({input.string(), "-d", output.string(), "-j", workers, "-f", "gltf"});
        EXPECT_EQ(run.status, 1) << run.errors;
        // The count is 3 because notes.txt is not an input, while FIGURE2.ABC is one despite its
        // capitals.
        EXPECT_TRUE(Contains(run.out, "imported 2 of 3 files")) << run.out;
        EXPECT_TRUE(Contains(run.errors, "abcimport: " + (input / "deep" / "broken.abc").string() +
                                             ": Damaged file: "))
            << run.errors;
        trees[slot++] = Tree(output);
    }
    // Two imported models with a .gltf and a .bin each make 4 files; the damaged input leaves
    // none. The outputs keep the subfolders and the letter case of their inputs.
    EXPECT_EQ(trees[0].size(), 4u);
    for (const char* name :
         {"figure.gltf", "figure.bin", "deep/er/FIGURE2.gltf", "deep/er/FIGURE2.bin"})
        EXPECT_EQ(trees[0].count(name), 1u) << name;
    // Compares names and contents together. EXPECT_TRUE is used in place of EXPECT_EQ so that a
    // failure does not print whole binary files.
    EXPECT_TRUE(trees[0] == trees[1]) << "-j 1 and -j 8 wrote different files";
}

TEST(AbcImportConverter, BatchThatCannotWriteSaysSoApartFromRefusals)
{
    const fs::path folder = CTempFolder("unwritable");
    Put(folder / "in" / "figure.abc", fixture::SampleModel().Build());
    Put(folder / "a file", {'x'});
    // The output folder would lie below a regular file, so it cannot be made whatever rights the
    // user running the tests has.
    const fs::path output = folder / "a file" / "out";
    const AbcImportRun run = RunAbcImport({(folder / "in").string(), "-d", output.string()});
    // The input itself is good, so the summary counts it as not written, not as refused, and the
    // status is 3 instead of 1.
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(Contains(run.out, "imported 0 of 1 files into " + output.string() +
                                      "; 0 refused, 1 not written"))
        << run.out;
    EXPECT_TRUE(
        Contains(run.errors, "abcimport: " + output.string() + ": cannot make the folder: "))
        << run.errors;
    EXPECT_TRUE(Contains(run.errors, "figure.abc: not written\n")) << run.errors;
}

// Status 0 means that the file would import and 1 that it would be refused; for a folder, one
// refused file makes it 1.
TEST(AbcImportConverter, InfoExitsByTheVerdict)
{
    const fs::path folder = CTempFolder("info-run");
    Put(folder / "good.abc", fixture::SampleModel().Build());
    Put(folder / "broken.abc", Damaged());
    const AbcImportRun good = RunAbcImport({"--info", "--json", (folder / "good.abc").string()});
    EXPECT_EQ(good.status, 0);
    EXPECT_TRUE(Contains(good.out, "\"imports\": true")) << good.out;
    const AbcImportRun broken = RunAbcImport({"--info", (folder / "broken.abc").string()});
    EXPECT_EQ(broken.status, 1);
    // The refusal is the answer that --info was asked for, so it is looked for on standard output
    // and not among the errors.
    EXPECT_TRUE(Contains(broken.out, "Import: refused: Damaged file: ")) << broken.out;
    const AbcImportRun both = RunAbcImport({"--info", "--json", folder.string()});
    EXPECT_EQ(both.status, 1);
    // rfind with position 0 can match only at the very start, so this checks a prefix: the array
    // opens with broken.abc. The next check finds good.abc after it, which fixes the order by
    // name.
    EXPECT_EQ(both.out.rfind("[\n{\n  \"file\": \"" + (folder / "broken.abc").string(), 0), 0u)
        << both.out;
    EXPECT_TRUE(Contains(both.out, "},\n{\n  \"file\": \"" + (folder / "good.abc").string()))
        << both.out;
}

TEST(AbcImportConverter, HelpListsEveryFormat)
{
    const AbcImportRun run = RunAbcImport({"--help"});
    EXPECT_EQ(run.status, 0);
    // The two spaces before and the one after tie the match to an entry of the list, not to a
    // mention inside a sentence or a file name. The extensions are written out here, so a new
    // format is checked only once it is added to them.
    for (const char* format : {".glb", ".gltf", ".obj", ".json", ".dae", ".fbx", ".x3d"})
        EXPECT_TRUE(Contains(run.out, std::string("  ") + format + " ")) << format;
}

} // namespace
