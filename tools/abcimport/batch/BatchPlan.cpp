/*
 * Plans a batch before anything is converted: the inputs are expanded to a sorted list of files,
 * each file becomes a job with an output path, and the finished list is checked for outputs that
 * collide. Models and textures are planned together, pictures in a plan of their own. Trouble is
 * passed on as text in the plan's `problem` rather than thrown, and the first one found is kept.
 * Jobs may remain in a plan that has a problem, so a caller must test `problem` and not whether
 * `jobs` is empty.
 */
#include "tools/abcimport/batch/BatchPlan.h"

#include "tools/abcimport/output/OutputFile.h"
#include "tools/abcimport/texture/ModelTextureReader.h"
#include "tools/abcimport/texture/TextureConversion.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace fs = std::filesystem;

namespace
{

// `extension` must be four characters long, dot included, and in lower case, as only the name's
// tail is folded.
bool HasExtension(const std::string& name, const char* extension)
{
    // For a shorter name the subtraction below would wrap around and substr would throw.
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    // Folds A to Z by hand, so the result does not depend on the locale and bytes outside ASCII
    // stay as they are.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return tail == extension;
}

} // namespace

bool HasAbcExtension(const std::string& name)
{
    return HasExtension(name, ".abc");
}

bool HasLtaExtension(const std::string& name)
{
    return HasExtension(name, ".lta");
}

bool AnyFolder(const std::vector<std::string>& inputs)
{
    // With an error code is_directory does not throw; a path that is missing or cannot be examined
    // counts as no folder.
    std::error_code error;
    return std::any_of(inputs.begin(), inputs.end(),
                       [&](const std::string& input) { return fs::is_directory(input, error); });
}

namespace
{

std::string OutputFor(const std::string& relative, const std::string& outputFolder,
                      std::string_view extension)
{
    // Only the last extension is replaced and the folders in `relative` are kept:
    // "props/crate.png" with "out" and "dtx" gives "out/props/crate.dtx". The path is normalized
    // because CheckOutputs compares outputs as text.
    fs::path output = fs::path(outputFolder) / relative;
    output.replace_extension(std::string(extension));
    return output.lexically_normal().string();
}

// Adds the *.abc, *.lta and *.dtx files below `folder` (the *.png files with `pictures`); the
// problem in words when the folder cannot be read.
std::string AddFolder(const fs::path& folder, bool pictures, std::vector<FoundInput>& found)
{
    std::error_code error;
    // Collected apart from `found`, so a folder whose walk breaks off halfway adds nothing to the
    // list.
    std::vector<FoundInput> here;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    // A failed increment also turns the iterator into the end iterator, so the error is looked at
    // again after the loop to tell a broken walk from a finished one.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        // Kept apart from `error`: an entry whose type cannot be read is skipped, and the walk
        // goes on.
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        const bool wanted =
            pictures ? HasPngExtension(name)
                     : HasAbcExtension(name) || HasLtaExtension(name) || HasDtxExtension(name);
        if (!it->is_regular_file(typeError) || !wanted)
            continue;
        here.push_back({it->path().string(), it->path().lexically_relative(folder).string()});
    }
    if (error)
        return "cannot read the folder: " + error.message();
    found.insert(found.end(), here.begin(), here.end());
    return {};
}

} // namespace

std::vector<FoundInput> FindInputs(const std::vector<std::string>& inputs, std::string& problem,
                                   bool pictures)
{
    std::vector<FoundInput> found;
    for (const std::string& input : inputs)
    {
        std::error_code error;
        if (!fs::is_directory(input, error))
        {
            // A file given by name is taken whatever its extension; a missing one is refused by
            // the import, as it would be alone.
            found.push_back({input, fs::path(input).filename().string()});
            continue;
        }
        // One unreadable folder gives up the whole search, including the files already found under
        // other inputs.
        if (const std::string why = AddFolder(input, pictures, found); !why.empty())
        {
            problem = input + ": " + why;
            return {};
        }
    }
    // Directory iteration has no fixed order. Duplicates stay in the list: a file named twice
    // yields two jobs with the same output, which CheckOutputs then reports.
    std::sort(found.begin(), found.end(),
              [](const FoundInput& a, const FoundInput& b) { return a.path < b.path; });
    return found;
}

namespace
{

// Two inputs that would be written to one file make no plan.
void CheckOutputs(BatchPlan& plan, const char* noneFound)
{
    // Keeps the message from FindInputs, which returns an empty list on failure; without this the
    // last test would replace it with `noneFound`.
    if (!plan.problem.empty())
        return;
    // The pointers lead into plan.jobs, which must not grow or be reordered while the map is in
    // use.
    std::map<std::string, const ConversionJob*> byOutput;
    for (const ConversionJob& job : plan.jobs)
    {
        if (SameFile(job.output, job.input))
        {
            plan.problem = job.output + " is the input; write the outputs to another folder";
            return;
        }
        // Files clash when they differ only in extension, as crate.abc and crate.lta in one folder
        // do, or when two files given by name share a file name, since those lose their folders.
        const auto [it, added] = byOutput.emplace(job.output, &job);
        if (!added)
        {
            plan.problem =
                it->second->shown + " and " + job.shown + " would both be written to " + job.output;
            return;
        }
    }
    if (plan.jobs.empty())
        plan.problem = noneFound;
}

} // namespace

BatchPlan PlanBatch(const std::vector<std::string>& inputs, const std::string& outputFolder,
                    const ExportFormat& format)
{
    BatchPlan plan;
    for (const FoundInput& input : FindInputs(inputs, plan.problem))
    {
        // The extension alone decides: a file given by name with any extension but .dtx is planned
        // as a model.
        const bool texture = HasDtxExtension(input.path);
        ConversionJob job;
        job.input = input.path;
        job.shown = input.path;
        job.output = OutputFor(input.relative, outputFolder, texture ? "png" : format.name);
        job.texture = texture;
        plan.jobs.push_back(std::move(job));
    }
    CheckOutputs(plan, "no .abc, .lta or .dtx files found in the inputs");
    return plan;
}

BatchPlan PlanPictureBatch(const std::vector<std::string>& inputs, const std::string& outputFolder)
{
    BatchPlan plan;
    // A file given by name is planned as a picture whatever its extension; only the search through
    // folders filters for .png.
    for (const FoundInput& input : FindInputs(inputs, plan.problem, true))
    {
        ConversionJob job;
        job.input = job.shown = input.path;
        job.output = OutputFor(input.relative, outputFolder, "dtx");
        job.picture = true;
        plan.jobs.push_back(job);
    }
    CheckOutputs(plan, "no .png pictures found in the inputs");
    return plan;
}
