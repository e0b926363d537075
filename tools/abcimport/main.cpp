// abcimport: imports LithTech ABC models with the plug-in's own import steps, each file read
// once, and writes them out as glTF, OBJ, the host model's JSON and other formats, with a preview
// picture; or reports what a file holds. Several files run side by side as a batch. It hosts the
// plug-in module as the modeller does for the dialog on a terminal and when --plugin names one.
#include "tools/abcimport/batch/BatchRunner.h"
#include "tools/abcimport/cli/CommandLine.h"
#include "tools/abcimport/info/InfoCommand.h"
#include "tools/abcimport/load/LoadedInput.h"
#include "tools/abcimport/module/ModuleInput.h"
#include "tools/abcimport/module/PlugInModule.h"
#include "tools/abcimport/output/NameText.h"
#include "tools/abcimport/run/BuiltInSample.h"
#include "tools/abcimport/run/ConvertOne.h"
#include "tools/abcimport/texture/ModelSkins.h"
#include "tools/abcimport/texture/ModelTextureReader.h"
#include "tools/abcimport/texture/TextureConversion.h"

#include "modellib/HostModel.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr const char* kVersion = "1.0";
constexpr const char* kSampleName = "sample.abc (built in)";

int Usage(const std::string& problem)
{
    // One line for what is wrong, one for where to look: the whole usage would bury the first.
    std::fprintf(stderr, "abcimport: %s\nabcimport --help tells more.\n", problem.c_str());
    return kExitUsage;
}

bool IsWarning(const Problem& problem)
{
    return problem.text.starts_with("warning: ");
}

enum class Shown
{
    All,
    Warnings,
    Refusals, // what refused or failed, without the warnings
};

void Report(const std::vector<Problem>& problems, Shown shown = Shown::All)
{
    for (const Problem& problem : problems)
    {
        if (shown == Shown::All || (shown == Shown::Warnings) == IsWarning(problem))
            std::fprintf(stderr, "abcimport: %s: %s\n", problem.subject.c_str(),
                         problem.text.c_str());
    }
}

// -q keeps the refusals and drops the warnings.
Shown Quiet(const CommandLine& line)
{
    return line.verbosity == 0 ? Shown::Refusals : Shown::All;
}

// The skins' finder of the run, with its list read; the list's problem names its file and line.
struct SkinFinding
{
    SkinList list;
    std::optional<CSkinFinder> finder;
    std::string problem;
};

void StartSkinFinding(const CommandLine& line, SkinFinding& finding)
{
    if (!line.findTextures || !line.plugIn.empty())
        return;
    if (!line.skinList.empty())
        finding.problem = ReadSkinList(line.skinList, finding.list);
    finding.finder.emplace(line.textureFolders, line.skinList.empty() ? nullptr : &finding.list);
}

// The folders named for skins and child models must be folders: a mistyped one would find
// nothing without a word.
std::string CheckFolders(const CommandLine& line)
{
    for (const auto* folders : {&line.textureFolders, &line.childModelFolders})
    {
        for (const std::string& folder : *folders)
        {
            std::error_code error;
            if (!std::filesystem::is_directory(folder, error))
                return std::string(folders == &line.textureFolders ? "--textures-from"
                                                                   : "--child-models-from") +
                       ": " + folder + " is no folder";
        }
    }
    return {};
}

// Everything the run wrote to standard output must have arrived: a full disk would otherwise
// leave a cut report behind a success.
int CheckedExit(int status)
{
    // Cleared first, so that a value found after the flush comes from the flush, and zero after a
    // failure means that an earlier write went wrong.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // The flush alone is not enough: it can succeed after an earlier write has failed, while the
    // stream's error flag stays set until it is cleared.
    if (flushed && !std::ferror(stdout))
        return status;
    if (errno == 0)
    {
        // A report longer than the buffer failed in an earlier write, whose reason is gone: one
        // more byte to the output that is cut anyway asks the system again.
        std::clearerr(stdout);
        // The byte only enters the buffer here; it is the flush after it that makes the system
        // write and set errno again.
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    std::fprintf(stderr, "abcimport: cannot write to standard output: %s\n",
                 errno ? std::strerror(errno) : "a write failed");
    // The larger number wins, so a status already above kExitCannotWrite is not replaced by it.
    return std::max<int>(status, kExitCannotWrite);
}

bool OnTerminal()
{
    // Both ends count: redirecting either the input or the output is enough to rule the dialog
    // out.
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

std::size_t TerminalColumns()
{
    // Standard error is asked, not standard output, because the batch progress is drawn there. The
    // call can succeed and still report a width of 0, which also falls back to 80.
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

int Skipped(const CommandLine& line, const std::string& path)
{
    if (line.verbosity > 0)
        std::printf("abcimport: %s: skipped (it exists)\n", path.c_str());
    return kExitImported;
}

int RefuseExisting(const std::string& path)
{
    std::fprintf(stderr, "abcimport: %s: exists already (--force overwrites it)\n", path.c_str());
    return kExitCannotWrite;
}

OutputSettings SettingsOf(const CommandLine& line)
{
    OutputSettings settings;
    settings.format = line.output.empty() && line.outputFolder.empty() ? nullptr : line.format;
    settings.exportOptions.recomputeNormals = line.recomputeNormals;
    settings.exportOptions.scale = line.scale;
    settings.animated = line.animated;
    if (line.animated)
        settings.exportOptions.animations = line.animations;
    settings.width = line.width;
    settings.height = line.height;
    settings.lod = line.lod;
    // Only the animated outputs play a child's animations: a static one neither reads nor warns
    // of them.
    settings.childModels = line.childModels && (line.animated || line.joints);
    settings.childFolders = line.childModelFolders;
    // An output's folder is made as a batch's is, once there is something to write into it.
    settings.makeFolder = true;
    if (line.joints)
        settings.joints = JointRequest{line.animations};
    return settings;
}

// "a.obj", "a.obj and a.mtl", "a.obj, a.mtl and a.png".
std::string ListOfFiles(const std::vector<std::string>& files)
{
    std::string list;
    for (std::size_t i = 0; i < files.size(); ++i)
        list += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i];
    return list;
}

void PrintSummary(const CommandLine& line, const std::string& shown, const Conversion& done)
{
    if (line.verbosity == 0 || done.status != kExitImported)
        return;
    std::printf("abcimport: %s: imported %zu meshes, %zu triangles; wrote %s\n", shown.c_str(),
                done.meshes, done.triangles, ListOfFiles(done.written).c_str());
    if (line.verbosity < 2)
        return;
    for (const MeshSummary& mesh : done.meshList)
        std::printf("  %s: %zu vertices, %zu triangles\n", BytesToUtf8(mesh.name).c_str(),
                    mesh.vertices, mesh.triangles);
}

std::string PlugInPath(const CommandLine& line)
{
    return line.plugIn.empty() ? DefaultPlugInPath() : line.plugIn;
}

// Writes the problem of a module that cannot be used; true when it can.
bool ModuleReady(const CPlugInModule& module)
{
    if (module.Ready())
        return true;
    std::fprintf(stderr, "abcimport: %s\n", module.Problem().c_str());
    return false;
}

// The one input of a single run: the file named, or the built-in sample.
ConversionJob JobOf(const CommandLine& line)
{
    ConversionJob job;
    job.builtInSample = line.inputs.empty();
    job.input = job.builtInSample ? std::string() : line.inputs.front();
    job.shown = job.builtInSample ? kSampleName : job.input;
    job.output = line.output;
    job.preview = line.preview;
    return job;
}

// One model through a plug-in module: the file the dialog asks for on a terminal, or the input
// named (or the built-in sample) with --plugin.
Conversion RunThroughModule(const CommandLine& line, const OutputSettings& settings,
                            std::string& shown)
{
    const CPlugInModule module(PlugInPath(line));
    if (!ModuleReady(module))
    {
        // It has said why already.
        Conversion unusable;
        unusable.status = kExitUsage;
        return unusable;
    }
    if (line.inputs.empty() && !line.sample)
    {
        // The export module is given the converter's model, which comes from an input only.
        if (module.Kind() == PlugInKind::Export)
            return Conversion::Failed(kExitUsage, module.Path(),
                                      ModuleInputProblem(module, {}, line.output, line.joints));
        HostModelPtr host = MakeHostModel();
        // The terminal has shown the dialog and any message already.
        if (!RunPlugInOnTerminal(module.PlugIn(), host.get()))
        {
            std::fprintf(stderr, "abcimport: nothing imported\n");
            Conversion refused;
            refused.status = kExitRefused;
            return refused;
        }
        shown = "the chosen file";
        return WriteOutputs(host.get(), line.output, line.preview, settings);
    }
    const ConversionJob job = JobOf(line);
    shown = job.shown;
    return ConvertOne(job, settings, &module);
}

// What the run's pictures are written as; the texture to write like is read first, before any is
// written, so that it may be one of the outputs. False, having said why, when it cannot be read.
bool ReadDtxRequest(const CommandLine& line, DtxRequest& request)
{
    request.format = line.dtxFormat;
    request.likePath = line.like;
    if (line.like.empty())
        return true;
    const std::string problem = ReadLikeTexture(request);
    if (!problem.empty())
        Report({{line.like, problem}});
    return problem.empty();
}

// One texture to one PNG picture, or one PNG picture to one texture.
int RunTexture(const CommandLine& line)
{
    const std::string& input = line.inputs.front();
    if (!line.force && !ExistingTextureOutput(line.output).empty())
        return line.skipExisting ? Skipped(line, line.output) : RefuseExisting(line.output);
    DtxRequest request;
    if (!ReadDtxRequest(line, request))
        return kExitRefused;
    ConversionJob job = JobOf(line);
    job.texture = !line.pictures;
    job.picture = line.pictures;
    OutputSettings settings = SettingsOf(line);
    settings.dtx = &request;
    const Conversion done = ConvertOne(job, settings, nullptr);
    Report(done.problems, Quiet(line));
    if (line.verbosity > 0 && done.status == kExitImported)
        std::printf("abcimport: %s: converted %s; wrote %s\n", input.c_str(),
                    done.converted.c_str(), line.output.c_str());
    return done.status;
}

// One model: the input named, the built-in sample, or the file the dialog asks for on a
// terminal.
int RunSingle(const CommandLine& line, SkinFinding& finding)
{
    if (line.pictures || (line.inputs.size() == 1 && HasDtxExtension(line.inputs.front())))
        return RunTexture(line);
    const bool dialog = line.inputs.empty() && !line.sample;
    if (dialog && !OnTerminal())
        return Usage("no input: name an INPUT.abc, or give --sample for the built-in sample");
    if (dialog && line.joints)
        return Usage("the dialog on the terminal has a joints box of its own: tick it there and "
                     "leave out --joints");
    ConversionJob job = JobOf(line);
    // --texture wins; a model's own skins are found only for a file loaded in process.
    if (finding.finder && line.textures.empty() && !job.builtInSample && !dialog)
        job.skins = finding.finder->Find(job.input);
    const std::string existing =
        FirstExistingOutput(line.output, line.format, line.preview,
                            std::max(line.textures.size(), job.skins.paths.size()));
    if (!line.force && !existing.empty())
        return line.skipExisting ? Skipped(line, existing) : RefuseExisting(existing);
    // Every texture is read before anything is written, so that a bad one leaves nothing behind.
    const ModelTextures textures = ReadModelTextures(line.textures);
    if (textures.problem)
    {
        Report({{textures.problem->texture, textures.problem->message}});
        return kExitRefused;
    }
    OutputSettings settings = SettingsOf(line);
    if (!line.textures.empty())
        settings.textures = &textures.textures;

    Conversion done;
    std::string shown;
    if (dialog || !line.plugIn.empty())
        done = RunThroughModule(line, settings, shown);
    else
    {
        shown = job.shown;
        done = ConvertOne(job, settings, nullptr);
    }
    Report(done.problems, Quiet(line));
    PrintSummary(line, shown, done);
    return done.status;
}

int RunMany(const CommandLine& line, SkinFinding& finding)
{
    const BatchPlan plan = line.pictures ? PlanPictureBatch(line.inputs, line.outputFolder)
                                         : PlanBatch(line.inputs, line.outputFolder, *line.format);
    if (!plan.problem.empty())
        return Usage(plan.problem);
    // Every model's skins are found before the workers start, each folder listed once.
    std::vector<ConversionJob> jobs;
    std::size_t skipped = 0, skippedTextures = 0;
    for (ConversionJob job : plan.jobs)
    {
        const bool texture = job.texture || job.picture;
        if (finding.finder && !texture)
            job.skins = finding.finder->Find(job.input);
        const std::string existing =
            texture ? ExistingTextureOutput(job.output)
                    : FirstExistingOutput(job.output, line.format, {}, job.skins.paths.size());
        if (!line.force && !existing.empty() && !line.skipExisting)
            return RefuseExisting(existing);
        if (!line.force && !existing.empty())
        {
            ++skipped;
            skippedTextures += texture ? 1 : 0;
        }
        else
            jobs.push_back(std::move(job));
    }
    const unsigned workers =
        line.jobs ? line.jobs : std::max(1u, std::thread::hardware_concurrency());
    DtxRequest request;
    if (!ReadDtxRequest(line, request))
        return kExitRefused;
    const auto progress = line.verbosity == 0 ? MakeSilentProgress()
                                              : MakeBatchProgress(stderr, isatty(STDERR_FILENO),
                                                                  jobs.size(), TerminalColumns());
    OutputSettings settings = SettingsOf(line);
    settings.makeFolder = true;
    settings.coarsestLodIfMissing = true;
    settings.dtx = &request;
    const std::vector<Conversion> results =
        RunBatch(jobs, workers, line.plugIn, settings, *progress);

    int status = kExitImported;
    std::size_t imported = 0, unwritten = 0, textures = 0, converted = 0;
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        const ExitStatus done = results[i].status;
        status = std::max<int>(status, done);
        const bool texture = jobs[i].texture || jobs[i].picture;
        (texture ? converted : imported) += done == kExitImported ? 1 : 0;
        textures += texture ? 1 : 0;
        unwritten += done == kExitCannotWrite ? 1 : 0;
    }
    // Every warning comes before the summary; only the refusals follow it.
    if (line.verbosity > 0)
    {
        for (const Conversion& result : results)
            Report(result.problems, Shown::Warnings);
    }
    std::fflush(stderr);
    if (line.verbosity > 1)
    {
        for (std::size_t i = 0; i < results.size(); ++i)
        {
            if (results[i].status == kExitImported && (jobs[i].texture || jobs[i].picture))
                std::printf("abcimport: %s: converted; wrote %s\n", jobs[i].shown.c_str(),
                            ListOfFiles(results[i].written).c_str());
            else if (results[i].status == kExitImported)
                std::printf("abcimport: %s: imported %zu meshes, %zu triangles; wrote %s\n",
                            jobs[i].shown.c_str(), results[i].meshes, results[i].triangles,
                            ListOfFiles(results[i].written).c_str());
        }
    }
    if (line.verbosity > 0)
    {
        // Textures are counted beside models; a batch of textures alone tells of them alone.
        const std::size_t models = results.size() - textures + skipped - skippedTextures;
        textures += skippedTextures;
        std::string tally;
        if (models || !textures)
            tally =
                "imported " + std::to_string(imported) + " of " + std::to_string(models) + " files";
        if (textures)
            tally += (tally.empty() ? "converted " : " and converted ") +
                     std::to_string(converted) + " of " + std::to_string(textures) +
                     (line.pictures ? " pictures" : " textures");
        std::printf("abcimport: %s into %s; ", tally.c_str(), line.outputFolder.c_str());
        if (skipped)
            std::printf("%zu skipped (they exist); ", skipped);
        std::printf("%zu refused", results.size() - imported - converted - unwritten);
        // Files that imported but could not be written are counted apart from refusals.
        if (unwritten)
            std::printf(", %zu not written", unwritten);
        std::printf("\n");
    }
    std::fflush(stdout);
    for (const Conversion& result : results)
        Report(result.problems, Shown::Refusals);
    return status;
}

int Run(int argc, char** argv)
{
    CommandLine line;
    if (const std::string problem = ParseCommandLine({argv + 1, argv + argc}, line);
        !problem.empty())
        return Usage(problem);
    if (line.help)
    {
        std::fputs(HelpText().c_str(), stdout);
        return kExitImported;
    }
    if (line.version)
    {
        std::printf("abcimport %s, the command-line host of the Vornick LithTech ABC importer\n",
                    kVersion);
        return kExitImported;
    }
    if (const std::string problem = CheckFolders(line); !problem.empty())
        return Usage(problem);
    SkinFinding finding;
    StartSkinFinding(line, finding);
    if (!finding.problem.empty())
        return Usage(finding.problem);
    if (line.info)
    {
        if (!line.sample)
        {
            std::string problem;
            std::vector<std::string> files;
            for (const FoundInput& input : FindInputs(line.inputs, problem))
                files.push_back(input.path);
            if (!problem.empty())
                return Usage(problem);
            if (files.empty())
                return Usage("no .abc, .lta or .dtx files found in the inputs");
            DtxRequest pictures;
            if (!ReadDtxRequest(line, pictures))
                return kExitRefused;
            return RunInfo(
                files, files, line.json, std::cout,
                [&line](const std::string& path)
                { return LoadInput(path, 0, nullptr, line.childModels, line.childModelFolders); },
                [&finding](const std::string& path) -> std::optional<ModelSkins>
                {
                    if (!finding.finder)
                        return std::nullopt;
                    return finding.finder->Find(path);
                },
                pictures);
        }
        return RunInfo({kSampleName}, {kSampleName}, line.json, std::cout,
                       [](const std::string& name)
                       { return LoadInputBytes(name, BuiltInSampleBytes()); });
    }

    const bool batch = !line.outputFolder.empty();
    if (!batch && AnyFolder(line.inputs))
        return Usage(line.inputs.front() + " is a folder: write its files into one with -d OUTDIR");
    if (batch && !line.plugIn.empty() && !ModuleReady(CPlugInModule(line.plugIn)))
        return kExitUsage;
    return batch ? RunMany(line, finding) : RunSingle(line, finding);
}

} // namespace

// Run returns a status on all its own paths instead of exiting, so help, version and info output
// pass the check on standard output as well.
int main(int argc, char** argv)
{
    return CheckedExit(Run(argc, argv));
}
