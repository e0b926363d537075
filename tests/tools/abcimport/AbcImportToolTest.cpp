// abcimport as a program: the host model it writes, and the exit status and words for each way it
// can fail.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedReadFunctions.h"
#include "modellib/msHost.h"
#include "ms3d/Ms3dHostModel.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/Ms3dFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/support/ImportFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TwoNodeModel.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using tooltest::Output;
using tooltest::ReadFile;

using ToolRun = ProgramRun;

// Runs abcimport (or the program at `tool`) with `args`; outputs of earlier runs stay in the
// temporary folder, and abcimport keeps them without --force.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& tool = ABCIMPORT_PATH)
{
    // The flag goes in front, so the caller's arguments keep their order behind it. A test that
    // needs abcimport to find its output already there must call RunProgram itself, as the export
    // module test does for its last run.
    std::vector<std::string> all{"--force"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(tool, all);
}

// The expected text is made in this process: ImportFile fills a host model from the same file, and
// msHost_JsonText turns it into text. The program's file must equal that text byte for byte, so a
// change to the JSON shows up here just when the two ways part.
TEST(AbcImportTool, WritesWhatTheImportStepsBuild)
{
    // The names of the input and the output hold a space, so an argument split at spaces would not
    // reach the file.
    const std::string input =
        fixture::WriteTempFile(plugintest::TwoNodeModel(2, 3).Build(), "tool input.abc");
    const std::string output = Output("tool output.json");
    const ToolRun run = RunTool({input, "-o", output});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    HostModelPtr expected = MakeHostModel();
    CAbcModel model;
    // An ASSERT, since the comparison below means nothing when the expected model was not filled.
    ASSERT_EQ(ImportFile(model, input, expected.get()).status, ImportStatus::Imported);
    EXPECT_EQ(ReadFile(output), msHost_JsonText(expected.get()));
}

// The default import runs in process: a copy of the tool beside a module that is no importer
// still converts, and writes what the real module's import writes.
TEST(AbcImportTool, TheDefaultImportNeedsNoModuleAndAgreesWithThePlugIn)
{
    // The process id keeps the folders of test programs that run at the same time apart.
    const fs::path folder =
        fs::path(testing::TempDir()) / ("tool-alone-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The tool itself is copied, so that the Vornick.so beside the running program is the fake
    // one. If the default import loaded that module, it would end with status 2 and the words
    // about kind 3, as the test of a plug-in named without a folder shows.
    fs::copy_file(ABCIMPORT_PATH, folder / "abcimport", fs::copy_options::overwrite_existing);
    fs::copy_file(FAKE_KIND_PATH, folder / "Vornick.so", fs::copy_options::overwrite_existing);
    const std::string input =
        fixture::WriteTempFile(plugintest::TwoNodeModel(1, 3).Build(), "default.abc");
    // The second argument runs the copy in the new folder instead of the tool at ABCIMPORT_PATH.
    EXPECT_EQ(
        RunTool({input, "-o", Output("default.json")}, (folder / "abcimport").string()).status, 0);
    // This run names the real module, so its file is the plug-in's own result, against which the
    // default import is compared.
    EXPECT_EQ(RunTool({"--plugin", PLUGIN_PATH, input, "-o", Output("named.json")}).status, 0);
    EXPECT_EQ(ReadFile(Output("default.json")), ReadFile(Output("named.json")));
}

TEST(AbcImportTool, JointsThroughThePlugInTickItsBoxAndAgreeWithTheImportInProcess)
{
    // The braced list is an array of strings that lives as long as the loop, so the reference to
    // each path stays valid. Both passes write the same two output names; the --force that RunTool
    // adds lets the second pass replace the files of the first.
    for (const std::string& input :
         {fixture::WriteTempFile(plugintest::TwoNodeModel(2, 3).Build(), "joints.abc"),
          std::string(VORNICK_SAMPLE12_PATH)})
    {
        // Adds the input's path to a failure message, which would otherwise not tell which of the
        // two files failed.
        SCOPED_TRACE(input);
        const ToolRun module =
            RunTool({"--plugin", PLUGIN_PATH, input, "--joints", "-o", Output("module.json")});
        EXPECT_EQ(module.status, 0) << module.errors;
        EXPECT_EQ(RunTool({input, "--joints", "-o", Output("process.json")}).status, 0);
        const std::string written = ReadFile(Output("module.json"));
        // Without this check the test would also pass if both ways dropped the joints, because the
        // two files would still be equal.
        EXPECT_NE(written.find("\"bones\":[{"), std::string::npos);
        EXPECT_EQ(written, ReadFile(Output("process.json")));
    }
}

// The module shows the import's warnings in one box; abcimport prints its lines as it prints the
// warnings of the import in process.
TEST(AbcImportTool, TheModulesWarningsAreTheLinesOfTheImportInProcess)
{
    // The folder holds nothing but parent.abc, so the child model base.abc cannot be found beside
    // it, and the folder that the warning names is known exactly.
    const fs::path folder =
        fs::path(testing::TempDir()) / ("module-warnings-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string input = (folder / "parent.abc").string();
    const fixture::Bytes bytes = fixture::pieces::PiecesSampleModel().Build();
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the tool starts.
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const ToolRun module =
        RunTool({"--plugin", PLUGIN_PATH, input, "--joints", "-o", Output("warned.json")});
    const ToolRun inProcess = RunTool({input, "--joints", "-o", Output("warned.json")});
    // A child model that is not found is a warning and not a failure: the parent is still imported
    // and the status stays 0.
    EXPECT_EQ(module.status, 0);
    EXPECT_EQ(inProcess.status, 0);
    // The child is named as "/base.abc", with a slash in front, while the file looked for is
    // "base.abc" in the parent's folder. The text is compared whole, so a second warning or a
    // missing line end would fail too.
    EXPECT_EQ(module.errors, "abcimport: " + input +
                                 ": warning: child model \"/base.abc\" left out: no file "
                                 "\"base.abc\" in " +
                                 folder.string() + "\n");
    EXPECT_EQ(module.errors, inProcess.errors);
}

// An .ms3d model through the export module: the file the pipeline writes of the host model that
// the converter reads, and the file `abcimport X.ms3d -o Y.abc` writes; a typed name never asks to
// replace a file, so abcimport asks for --force.
TEST(AbcImportTool, TheExportModuleWritesAnMs3dInputAsTheModellerDoes)
{
    const fs::path folder =
        fs::path(testing::TempDir()) / ("export-module-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fixture::Ms3dFixture ms3d = fixture::MakeMs3d();
    const std::string input = (folder / "model.ms3d").string();
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(ms3d.bytes.data()),
               static_cast<std::streamsize>(ms3d.bytes.size()));
    // These steps build the expected file without a module: the .ms3d bytes are read into a host
    // model, RunExport makes an ABC model of it, and CAbcPiecesWriter turns that into bytes.
    HostModelPtr host = MakeHostModel();
    ReadMs3dIntoHost(ms3d.bytes, input, host.get());
    // RunExport gets the address of this table, so it needs a named object that lives through the
    // call.
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome inProcess = RunExport(host.get(), {&readers, ReadCarriedModelBlock});
    // An ASSERT, because the model of the outcome is dereferenced below and there is none to rely
    // on when the export failed.
    ASSERT_TRUE(inProcess.Exported()) << inProcess.problem;

    const std::string output = (folder / "model.abc").string();
    const ToolRun run = RunTool({"--plugin", EXPORT_PLUGIN_PATH, input, "-o", output});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::vector<std::uint8_t> expected = CAbcPiecesWriter(*inProcess.model).Write();
    EXPECT_EQ(ReadFile(output), std::string(expected.begin(), expected.end()));
    // The converter's own way from .ms3d to ABC writes the same bytes.
    const std::string converted = (folder / "converted.abc").string();
    // Without --plugin the tool takes its own way to ABC. The result is compared with the module's
    // file, which was already compared with the expected bytes, so all three agree.
    const ToolRun own = RunTool({input, "-o", converted});
    EXPECT_EQ(own.status, 0) << own.errors;
    EXPECT_EQ(ReadFile(converted), ReadFile(output));

    // RunProgram and not RunTool, which would add --force. The output is there from the first run,
    // so this one must stop with status 3 and say how to overwrite it.
    const ProgramRun again =
        RunProgram(ABCIMPORT_PATH, {"--plugin", EXPORT_PLUGIN_PATH, input, "-o", output});
    EXPECT_EQ(again.status, 3);
    EXPECT_EQ(again.errors, "abcimport: " + output + ": exists already (--force overwrites it)\n");
}

TEST(AbcImportTool, APlugInNamedWithoutAFolderIsTheFileInTheCurrentFolder)
{
    // The library search would find the real plug-in beside the tool instead of this file.
    const fs::path folder =
        fs::path(testing::TempDir()) / ("plugin-here-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The fake module takes the real plug-in's file name. The expected words, with its kind 3,
    // therefore prove which of the two files was loaded.
    fs::copy_file(FAKE_KIND_PATH, folder / "Vornick.so", fs::copy_options::overwrite_existing);
    const std::string input =
        fixture::WriteTempFile(plugintest::TwoNodeModel(1, 3).Build(), "plugin-here.abc");
    // The current folder belongs to the whole process and is inherited by the program started
    // below. It is put back straight after the run, before the checks, so that later tests do not
    // start in this folder.
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    const ToolRun run = RunTool({"--plugin", "Vornick.so", input, "-o", Output("here.json")});
    fs::current_path(before);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors,
              "abcimport: Vornick.so: neither an import nor an export plug-in: its kind is 3\n");
}

// One way to make abcimport fail: its arguments, and the status and words expected for them. The
// arguments and the words are functions, so the files a case needs are written when the case runs
// and not when googletest builds the list of cases.
struct Failure
{
    // Becomes part of the test's name, so it must be unique among the cases and made of letters,
    // digits and underscores.
    const char* name;
    std::function<std::vector<std::string>()> args;
    // In these cases 1 is an input that is refused, 2 a wrong command line or an unsuitable
    // module, and 3 an output that cannot be written.
    int status;
    std::function<std::string()> errors; // the whole of standard error, or its first line
    // Set for the two cases, NoOutput and UnknownOption, whose first line alone is compared.
    bool firstLineOnly = false;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Failure& c, std::ostream* out)
{
    *out << c.name;
}

class AbcImportToolFailures : public testing::TestWithParam<Failure>
{
};

TEST_P(AbcImportToolFailures, ExitWithTheirStatusAndSayWhy)
{
    const Failure& c = GetParam();
    const ToolRun run = RunTool(c.args());
    EXPECT_EQ(run.status, c.status);
    // The line is taken with its line end: for "abc\nmore" the break is at 3 and substr(0, 4)
    // gives "abc\n". When there is no break, npos + 1 wraps to 0 and the result is empty, which
    // then fails against the expected line.
    const std::string errors =
        c.firstLineOnly ? run.errors.substr(0, run.errors.find('\n') + 1) : run.errors;
    EXPECT_EQ(errors, c.errors());
}

// Gives a path at which no file is written. The name begins with a space and has another before
// the extension, and the expected message repeats it unchanged, so trimming the name would show.
const std::string& Missing()
{
    static const std::string path = Output(" no such file .abc");
    return path;
}

// The file is written at the first call and its path kept, so the arguments and the expected words
// of a case name the same file without building it twice. The expected message gives both counts
// back: 16385 faces, which is 2 to the power 14 plus 1, and 100 vertices.
const std::string& TooBig()
{
    static const std::string path =
        fixture::WriteTempFile(plugintest::TwoNodeModel(16385, 100).Build(), "too big.abc");
    return path;
}

// A small model that imports without trouble, as the test of the default import shows for the same
// counts. In the cases that use it the failure must therefore come from the options, the module or
// the output.
const std::string& Small()
{
    static const std::string path =
        fixture::WriteTempFile(plugintest::TwoNodeModel(1, 3).Build(), "small.abc");
    return path;
}

// The model with two levels of detail, 0 and 1, so 2 is the first level it lacks.
const std::string& Later()
{
    static const std::string path =
        fixture::WriteTempFile(fixture::pieces::PiecesSampleModel().Build(), "later.abc");
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbcImportToolFailures,
    testing::Values(
        Failure{"FileThatCannotBeOpened",
                [] {
                    return std::vector<std::string>{Missing(), "-o", Output("x.json")};
                },
                1,
                []
                {
                    // The path stands twice: first as the input that the line is about, then
                    // inside the import's own message.
                    return "abcimport: " + Missing() + ": Error Opening: " + Missing() +
                           ": No such file or directory\n";
                }},
        Failure{"ModelTooLarge",
                [] {
                    return std::vector<std::string>{TooBig(), "-o", Output("x.json")};
                },
                1,
                [] {
                    return "abcimport: " + TooBig() +
                           ": Too many faces (16385) or vertices (100).\n";
                }},
        Failure{
            "NoOutput", [] { return std::vector<std::string>{Small()}; }, 2,
            []
            {
                return std::string(
                    "abcimport: no output given (-o OUTPUT, -d OUTDIR or --preview PICTURE.png)\n");
            },
            true},
        Failure{"UnknownOption",
                [] {
                    return std::vector<std::string>{"--fast", Small(), "-o", "x.json"};
                },
                2, [] { return std::string("abcimport: unknown option --fast\n"); }, true},
        Failure{"ModuleThatCannotBeLoaded",
                []
                {
                    // No file is written at this path. The expected words repeat it, because the
                    // system loader's own message, which follows the tool's, begins with the path
                    // again.
                    return std::vector<std::string>{"--plugin", Output("none.so"), Small(), "-o",
                                                    Output("x.json")};
                },
                2,
                []
                {
                    return "abcimport: " + Output("none.so") +
                           ": the plug-in cannot be loaded: " + Output("none.so") +
                           ": cannot open shared object file: No such file or directory\n";
                }},
        Failure{"ModuleWithoutCreatePlugIn",
                []
                {
                    // A module that loads but does not export CreatePlugIn, the function that
                    // hands over the plug-in object; the expected words differ from those for a
                    // module that cannot be loaded.
                    return std::vector<std::string>{"--plugin", NOT_A_PLUGIN_PATH, Small(), "-o",
                                                    Output("x.json")};
                },
                2,
                []
                {
                    return std::string("abcimport: " NOT_A_PLUGIN_PATH
                                       ": not a plug-in: it has no CreatePlugIn\n");
                }},
        Failure{"PlugInOfAnotherKind",
                [] {
                    return std::vector<std::string>{"--plugin", FAKE_KIND_PATH, Small(), "-o",
                                                    Output("x.json")};
                },
                2,
                []
                {
                    return std::string(
                        "abcimport: " FAKE_KIND_PATH
                        ": neither an import nor an export plug-in: its kind is 3\n");
                }},
        Failure{"ExportModuleGivenAnAbcInput",
                []
                {
                    // The input is a good .abc file, so what is refused is the pairing of an
                    // export module with this type of file and not the file's content.
                    return std::vector<std::string>{"--plugin", EXPORT_PLUGIN_PATH, Small(), "-o",
                                                    Output("x.json")};
                },
                2,
                []
                {
                    return std::string("abcimport: " EXPORT_PLUGIN_PATH
                                       ": an export plug-in writes the modeller's model: give it "
                                       "an .ms3d input\n");
                }},
        Failure{"ExportModuleWithJoints",
                []
                {
                    // No test here writes x.ms3d. The words expected are about --joints and not
                    // about a missing file, so the options must be checked before the input is
                    // opened.
                    return std::vector<std::string>{
                        "--plugin", EXPORT_PLUGIN_PATH, Output("x.ms3d"), "--joints",
                        "-o",       Output("x.json")};
                },
                2,
                []
                {
                    return std::string("abcimport: " EXPORT_PLUGIN_PATH
                                       ": an export plug-in has no joints box; leave out "
                                       "--joints\n");
                }},
        Failure{"ImportModuleGivenAnMs3dInput",
                []
                {
                    // The extension is in upper case to show that .MS3D counts as .ms3d. This file
                    // is not written either, so the refusal has to come from the name alone.
                    return std::vector<std::string>{"--plugin", PLUGIN_PATH, Output("x.MS3D"), "-o",
                                                    Output("x.json")};
                },
                2,
                []
                {
                    return std::string("abcimport: " PLUGIN_PATH
                                       ": an import plug-in reads .abc and .lta files, not an "
                                       ".ms3d model; leave out --plugin\n");
                }},
        Failure{"ModuleWhoseDialogHasNoJointsBox",
                []
                {
                    // The module has to pass the checks of kind and title first; the refusal comes
                    // from its dialog, which lacks the box that --joints would tick.
                    return std::vector<std::string>{"--plugin", FAKE_OLDER_DIALOG_PATH,
                                                    Small(),    "--joints",
                                                    "-o",       Output("x.json")};
                },
                2,
                []
                {
                    return std::string("abcimport: " FAKE_OLDER_DIALOG_PATH
                                       ": its import dialog has no joints box; leave out "
                                       "--joints\n");
                }},
        Failure{"PlugInWithAnotherTitle",
                [] {
                    // The words expected are about the title, so this module's kind must be one
                    // that the tool accepts.
                    return std::vector<std::string>{"--plugin", FAKE_TITLE_PATH, Small(), "-o",
                                                    Output("x.json")};
                },
                2,
                []
                {
                    return std::string("abcimport: " FAKE_TITLE_PATH ": not the LithTech ABC "
                                       "importer: its title is \"Some Other Importer\"\n");
                }},
        Failure{"LevelOfDetailTheFileLacks",
                [] {
                    return std::vector<std::string>{Later(), "--lod", "2", "-o", Output("x.json")};
                },
                1,
                []
                {
                    return "abcimport: " + Later() + ": No level of detail 2 in " + Later() +
                           ": it has levels 0 and 1\n";
                }},
        Failure{"LevelOfDetailOfAVersion6File",
                [] {
                    // A file with a single level gets its own wording, "level 0 only", instead of
                    // the list of levels in the case above.
                    return std::vector<std::string>{Small(), "--lod", "1", "-o", Output("x.json")};
                },
                1,
                []
                {
                    return "abcimport: " + Small() + ": No level of detail 1 in " + Small() +
                           ": it has level 0 only\n";
                }},
        Failure{"OutputThatCannotBeWritten",
                [] {
                    // The output's folder is the path of a regular file, so it cannot be made. The
                    // message names that folder and not the output in it.
                    return std::vector<std::string>{Small(), "-o", Small() + "/x.json"};
                },
                3,
                [] {
                    return "abcimport: " + Small() + ": cannot make the folder: Not a directory\n";
                }}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

} // namespace

namespace
{

struct Refusal
{
    const char* name;
    std::function<std::string()> input; // the path of the file refused
    const char* words;                  // a part of the message
};

// Googletest finds this overload through the argument's namespace, so it must stay in the same
// namespace as Refusal.
void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class SameRefusalTest : public testing::TestWithParam<Refusal>
{
};

// The message box the plug-in shows in the modeller and the line abcimport writes are the same
// words, on one line, whatever bytes the file holds.
TEST_P(SameRefusalTest, InProcessAndThroughTheModule)
{
    const Refusal& c = GetParam();
    const std::string input = c.input();
    const ToolRun inProcess = RunTool({input, "-o", Output("refused.json")});
    // Both runs name the same output, which is no conflict, as each is expected to be refused.
    const ToolRun module = RunTool({"--plugin", PLUGIN_PATH, input, "-o", Output("refused.json")});
    EXPECT_EQ(inProcess.status, 1);
    EXPECT_EQ(module.status, 1);
    EXPECT_EQ(inProcess.errors, module.errors);
    // The first line break must be the last character, so the message is exactly one line. Empty
    // text would pass here, since both sides are then npos, but the searches below would fail on
    // it.
    EXPECT_EQ(inProcess.errors.find('\n'), inProcess.errors.size() - 1) << inProcess.errors;
    EXPECT_NE(inProcess.errors.find("abcimport: " + input + ": Damaged file: " + input + ": "),
              std::string::npos)
        << inProcess.errors;
    EXPECT_NE(inProcess.errors.find(c.words), std::string::npos) << inProcess.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SameRefusalTest,
    testing::Values(Refusal{"TextFile",
                            []
                            {
                                // Plain text has no ABC section at its start, so the bytes read as
                                // the first section's name are refused.
                                const std::string text = "name,count\nhand,2\n";
                                return fixture::WriteTempFile(
                                    fixture::Bytes(text.begin(), text.end()), "table.csv");
                            },
                            "not an ABC file: the first section's name is not printable text"},
                    Refusal{"LineBreakInASectionName",
                            []
                            {
                                // The second section starts at offset 16. Its name has nine bytes,
                                // and index 11 is just past those and the two bytes in front of
                                // them, where `next` begins. The name holds a line break and a
                                // byte outside ASCII; the message must show them as \x0A and \xE9,
                                // or it would not stay on one line.
                                fixture::Bytes bytes = fixture::Chain(
                                    {{"Header", fixture::HeaderBody()}, {"Odd\nName\xE9", {}}});
                                // The second section's `next` points outside the file.
                                bytes[16 + 11] = 0x10;
                                return fixture::WriteTempFile(bytes, "odd name.abc");
                            },
                            "the section \"Odd\\x0AName\\xE9\" at offset 16 points to offset"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
