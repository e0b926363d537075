/*
 * Converts one input file: the plug-in imports it into a host model, and from that model come the
 * model file, the picture and the mesh counts. ConvertFile runs first and stops on a refused
 * import, before anything is written. WriteOutputs does the static file and the picture. The
 * animated export calls it with the format cleared and then lets WriteAnimated read the input a
 * second time, as that export needs the file's own model besides the host model. Status and
 * problems gather in one Conversion that passes through these steps.
 */
#include "tools/abcimport/Conversion.h"

#include "abc/AbcFileError.h"
#include "framework/CException.h"
#include "framework/CFile.h"
#include "modellib/HostModel.h"
#include "tools/abcimport/PlugInHost.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/preview/PngWriter.h"
#include "tools/abcimport/preview/PreviewRenderer.h"

#include <filesystem>
#include <new>

namespace fs = std::filesystem;

namespace
{

// An empty path counts as absent. The link itself is examined, so a link whose target is gone
// still counts as existing.
bool Exists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(fs::symlink_status(path, error));
}

// Loads the file as the static import does, keeping each vertex's position from before the bake;
// empty when loaded, otherwise what went wrong.
std::string LoadForAnimated(CAbcModel& model, std::vector<Vec3>& unbakedPositions,
                            const std::string& input)
{
    // The model and the positions may be used only when the returned string is empty, since a
    // failure can come at any point of the load.
    CFile file;
    if (!file.Open(input.c_str(), CFile::modeRead | CFile::typeBinary, nullptr))
        return "cannot open " + input;
    try
    {
        CArchive archive(&file, CArchive::load, 4096, nullptr);
        model.LoadUnbaked(archive);
        archive.Close();
        // Has to stand between the load and BakeLoadedModel, while the model still holds its
        // unbaked positions.
        unbakedPositions = PositionsBeforeBake(model);
        model.BakeLoadedModel();
        return {};
    }
    catch (const AbcFileError& error)
    {
        return "damaged file: " + input + ": " + error.what();
    }
    catch (const std::bad_alloc&)
    {
        return "out of memory while reading " + input;
    }
    catch (const CException& error)
    {
        return "cannot read " + input + ": " + error.GetErrorMessage();
    }
}

// Needs both settings.animated and settings.format, which it dereferences without a check;
// ConvertFile calls it only when both are set. It adds to what WriteOutputs left in `conversion`.
void WriteAnimated(const std::string& input, const std::string& shownInput, const msModel* model,
                   const std::string& output, const OutputSettings& settings,
                   Conversion& conversion)
{
    // A copy takes over the values that depend on this run. The texture folder is the output's
    // own: "out/a.glb" gives "out", and a bare "a.glb" gives an empty path.
    AnimatedOptions options = *settings.animated;
    options.rootName = settings.exportOptions.rootName;
    options.textureFolder = fs::path(output).parent_path();
    options.recomputeNormals = settings.exportOptions.recomputeNormals;
    std::vector<std::string> warnings;
    CAbcModel loaded;
    std::vector<Vec3> unbakedPositions;
    ExportResult result;
    // A failed load is put in the form of an export result, so it goes through the same status and
    // problem handling below and ends as kExitRefused.
    if (std::string problem = LoadForAnimated(loaded, unbakedPositions, input); !problem.empty())
        result = {ExportResult::kModelNotExportable, problem};
    else
        result = ExportAnimated(loaded, unbakedPositions, model, output, *settings.format, options,
                                warnings);
    // Warnings are filed under the input, ahead of any failure, and leave the status alone.
    for (const std::string& warning : warnings)
        conversion.problems.push_back({shownInput, "warning: " + warning});
    // Leaving the status untouched on success keeps a kExitCannotWrite that a failed picture set
    // before.
    if (result.status == ExportResult::kWritten)
        return;
    conversion.status =
        result.status == ExportResult::kCannotWrite ? kExitCannotWrite : kExitRefused;
    conversion.problems.push_back({output, result.message});
}

} // namespace

// The order decides which path is reported: the model file, then its companion, then the picture.
std::string FirstExistingOutput(const std::string& output, const ExportFormat* format,
                                const std::string& preview)
{
    // Without an output no companion is written either, whatever the format given.
    if (format && !output.empty())
    {
        for (const std::string& path : {output, CompanionPath(output, *format)})
        {
            if (Exists(path))
                return path;
        }
    }
    return Exists(preview) ? preview : std::string();
}

Conversion WriteOutputs(const msModel* model, const std::string& output, const std::string& preview,
                        const OutputSettings& settings)
{
    Conversion conversion;
    const HostModel& view = msHost_View(model);
    // The counts are taken before any writing, so they stand even when a write fails. Two meshes
    // of 12 and 20 triangles give 2 meshes and 32 triangles.
    conversion.meshes = view.meshes.size();
    for (const HostMesh& mesh : view.meshes)
    {
        conversion.triangles += mesh.triangles.size();
        conversion.meshList.push_back({mesh.name, mesh.vertices.size(), mesh.triangles.size()});
    }
    if (settings.format)
    {
        const ExportResult result =
            ExportModel(model, output, *settings.format, settings.exportOptions);
        if (result.status != ExportResult::kWritten)
        {
            conversion.status =
                result.status == ExportResult::kCannotWrite ? kExitCannotWrite : kExitRefused;
            conversion.problems.push_back({output, result.message});
        }
    }
    // The picture is drawn from the host model and not from the written file, so it is tried even
    // when the model file failed.
    if (!preview.empty())
    {
        std::string problem;
        try
        {
            problem = WritePng(RenderPreview(view, settings.width, settings.height), preview);
        }
        catch (const std::bad_alloc&)
        {
            // The picture's buffers grow with --size, to gigabytes at its largest.
            problem = "not enough memory to draw a picture of " + std::to_string(settings.width) +
                      "x" + std::to_string(settings.height) + " pixels; give a smaller --size";
        }
        if (!problem.empty())
        {
            // kExitCannotWrite is the highest status, so replacing one set by the model file can't
            // make the outcome look better.
            conversion.status = kExitCannotWrite;
            conversion.problems.push_back({preview, problem});
        }
    }
    return conversion;
}

Conversion ConvertFile(PlugInInterface& plugIn, const std::string& input,
                       const std::string& shownInput, const std::string& output,
                       const std::string& preview, const OutputSettings& settings)
{
    // The host model lives until this function returns; the Conversion holds its own strings and
    // counts and can outlive it.
    HostModelPtr host = MakeHostModel();
    const PlugInRun run = RunPlugInOnFile(plugIn, host.get(), input);
    Conversion conversion;
    // Here the plug-in's messages are the reason for the refusal, and the mesh counts stay zero.
    if (!run.imported)
    {
        conversion.status = kExitRefused;
        for (const std::string& message : run.messages)
            conversion.problems.push_back({shownInput, message});
        return conversion;
    }
    if (settings.animated && settings.format)
    {
        OutputSettings pictureOnly = settings;
        pictureOnly.format = nullptr;
        // Must come before WriteAnimated: this assignment replaces the whole Conversion, while
        // WriteAnimated only adds to it.
        conversion = WriteOutputs(host.get(), output, preview, pictureOnly);
        WriteAnimated(input, shownInput, host.get(), output, settings, conversion);
    }
    else
        conversion = WriteOutputs(host.get(), output, preview, settings);
    // A successful import may still have shown a message; it comes first.
    std::vector<Problem> shown;
    for (const std::string& message : run.messages)
        shown.push_back({shownInput, message});
    conversion.problems.insert(conversion.problems.begin(), shown.begin(), shown.end());
    return conversion;
}
