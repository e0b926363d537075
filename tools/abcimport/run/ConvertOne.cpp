/*
 * Takes one job from its input to its output files and returns the status, the messages and the
 * files written. ConvertOne picks the route: textures, models written as read, pictures and
 * plug-in modules branch off first, and what remains reads its skins, then its model, and enters
 * ConvertLoaded. Imports by a module and by the program itself meet in WriteImported, which has
 * WriteOutputs export the host model and draw the preview, and WriteAnimated write animated
 * models. Refusals and failed writes are recorded in the returned Conversion, each problem pairing
 * a name with a text.
 */
#include "tools/abcimport/run/ConvertOne.h"

#include "abc/AbcFileError.h"
#include "convert/PiecesMeshBuilder.h"
#include "dtx/DtxFileError.h"
#include "framework/CException.h"
#include "framework/CFile.h"
#include "modellib/HostModel.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/export/ModelFileExport.h"
#include "tools/abcimport/export/PicturesBeside.h"
#include "tools/abcimport/module/ModuleInput.h"
#include "tools/abcimport/module/PlugInModule.h"
#include "tools/abcimport/preview/PreviewRenderer.h"
#include "tools/abcimport/run/BuiltInSample.h"
#include "tools/abcimport/run/ExportThroughModule.h"
#include "tools/abcimport/run/PictureConversion.h"
#include "tools/abcimport/texture/MaterialTextures.h"
#include "tools/abcimport/texture/ModelTextureReader.h"
#include "tools/abcimport/texture/PngWriter.h"
#include "tools/abcimport/texture/TextureConversion.h"
#include "words/ConverterLines.h"
#include "words/ImportRefusal.h"
#include "words/ImportWarnings.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace fs = std::filesystem;

namespace
{

// symlink_status does not follow a link, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(fs::symlink_status(path, error));
}

// A batch's output folder is made only now, so that a folder of refused files stays unmade.
bool MakeFolder(const std::string& output, const OutputSettings& settings, Conversion& conversion)
{
    // True means the caller may go on, also where there is nothing to make: no folder wanted, no
    // output, or a bare file name. After false, conversion already holds the status and the
    // problem. A folder that exists is no error.
    const fs::path folder = fs::path(output).parent_path();
    if (!settings.makeFolder || output.empty() || folder.empty())
        return true;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error)
        return true;
    conversion.status = kExitCannotWrite;
    conversion.problems.push_back({folder.string(), "cannot make the folder: " + error.message()});
    return false;
}

// The model file, its companion, and the pictures it names beside it.
std::vector<std::string> ModelFiles(const std::string& output, const ExportFormat& format,
                                    const MaterialPictures& pictures)
{
    std::vector<std::string> files = {output};
    if (const std::string companion = CompanionPath(output, format); !companion.empty())
        files.push_back(companion);
    for (const ModelTexture* picture : pictures)
    {
        // A null entry is a material without a picture. Materials can share a texture index and so
        // a path, which is listed once: indices 3, 3 and 5 add two files.
        const std::string path = picture && WritesPicturesBeside(format)
                                     ? PicturePathBeside(output, picture->index)
                                     : std::string();
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    }
    return files;
}

// Adds the animated model to a conversion that already holds the preview's result. Success leaves
// the status alone, so a failed preview still counts; a failed export overwrites it.
void WriteAnimated(const LoadedInput& input, const std::string& shownInput,
                   const std::string& output, const OutputSettings& settings,
                   Conversion& conversion)
{
    ExportOptions options = settings.exportOptions;
    options.textureFolder = fs::path(output).parent_path();
    Warnings warnings;
    const CAbcModel* model = GeometryModel(input);
    const CAbcPiecesModel* pieces = PiecesModel(input);
    const ExportResult result =
        model ? ExportAnimatedGeometry(*model, input.outcome.positionsBeforeBake, input.host.get(),
                                       output, *settings.format, options, warnings)
        : pieces ? ExportAnimatedPieces(*pieces, input.lod, input.host.get(), output,
                                        *settings.format, options, warnings)
                 : ExportResult{ExportResult::kModelNotExportable, "nothing was loaded to export"};
    for (const Warning& warning : warnings)
        conversion.problems.push_back({shownInput, "warning: " + WarningLine(warning)});
    if (result.status == ExportResult::kWritten)
    {
        // Empty pictures limit the list to the output and its companion, which go in front of the
        // preview already listed.
        const std::vector<std::string> files = ModelFiles(output, *settings.format, {});
        conversion.written.insert(conversion.written.begin(), files.begin(), files.end());
        return;
    }
    // What the model lacks is the input's fault; only a failed write is the output's.
    const bool unwritten = result.status == ExportResult::kCannotWrite;
    conversion.status = unwritten ? kExitCannotWrite : kExitRefused;
    conversion.problems.push_back({unwritten ? output : shownInput, result.message});
}

// The outputs of an import that went through, with the import's messages first.
Conversion WriteImported(const msModel* host, const LoadedInput* loaded,
                         const std::vector<std::string>& messages, const std::string& shownInput,
                         const std::string& output, const std::string& preview,
                         const OutputSettings& settings)
{
    Conversion conversion;
    std::vector<Problem> shown;
    for (const std::string& message : messages)
        shown.push_back({shownInput, message});
    // Without a format the output path is passed as empty, so a run that only draws a preview
    // makes no folder.
    if (!MakeFolder(settings.format ? output : std::string(), settings, conversion))
    {
        conversion.problems.insert(conversion.problems.begin(), shown.begin(), shown.end());
        return conversion;
    }
    // loaded is null when a plug-in module did the import. The animated export works from the
    // loaded file and not from the host model alone, so such a run takes the ordinary export
    // instead.
    if (settings.animated && settings.format && loaded)
    {
        // With format cleared, WriteOutputs still counts the meshes and draws the preview but
        // exports nothing. It has to run first, because its result replaces the whole conversion
        // that WriteAnimated then adds to.
        OutputSettings pictureOnly = settings;
        pictureOnly.format = nullptr;
        conversion = WriteOutputs(host, output, preview, pictureOnly);
        WriteAnimated(*loaded, shownInput, output, settings, conversion);
    }
    else
        conversion = WriteOutputs(host, output, preview, settings);
    // Inserted only now, since the assignments above would have discarded anything stored earlier.
    conversion.problems.insert(conversion.problems.begin(), shown.begin(), shown.end());
    return conversion;
}

// The texture indices the input's materials stand for, ascending: those the pieces use in the
// later versions, the one index 0 of version 6's one material.
std::vector<std::uint16_t> UsedTextureIndices(const LoadedInput& input)
{
    if (const CAbcPiecesModel* pieces = PiecesModel(input))
        return CPiecesMeshBuilder(*pieces, input.lod).UsedTextures();
    return {0};
}

// The settings with the given textures matched to the input's materials; what does not match is
// a warning of the input's.
OutputSettings WithPictures(const LoadedInput& input, const OutputSettings& settings,
                            bool foundByName, std::vector<std::string>& messages)
{
    OutputSettings matched = settings;
    if (!settings.textures)
        return matched;
    const MaterialTextures textures = MatchTextures(UsedTextureIndices(input), *settings.textures);
    matched.exportOptions.pictures = textures.pictures;
    for (const Warning& warning : textures.warnings)
    {
        // Skins found by name are what the folders hold, not what the user asked for.
        if (!foundByName)
            messages.push_back("warning: " + WarningLine(warning));
    }
    return matched;
}

Conversion Refused(const std::vector<std::string>& messages, const std::string& shownInput)
{
    Conversion conversion;
    conversion.status = kExitRefused;
    for (const std::string& message : messages)
        conversion.problems.push_back({shownInput, message});
    return conversion;
}

} // namespace

// Tries the output, its companion, the pictures beside it and last the preview, and returns the
// first that exists, or an empty string. A texture count of 2 tries picture indices 0 and 1. A
// format without a companion may yield an empty path, which Exists answers with false.
std::string FirstExistingOutput(const std::string& output, const ExportFormat* format,
                                const std::string& preview, std::size_t textures)
{
    // Without an output no companion is written either, whatever the format given.
    if (format && !output.empty())
    {
        std::vector<std::string> paths = {output, CompanionPath(output, *format)};
        for (std::uint32_t index = 0; WritesPicturesBeside(*format) && index < textures; ++index)
            paths.push_back(PicturePathBeside(output, index));
        for (const std::string& path : paths)
        {
            if (Exists(path))
                return path;
        }
    }
    return Exists(preview) ? preview : std::string();
}

// The mesh counts are taken before anything is written, so they are present even when the export
// fails. A null format skips the export and an empty preview path skips the picture. The two are
// independent: the preview is drawn even after a failed export, and if it fails too, its status is
// the one that remains.
Conversion WriteOutputs(const msModel* model, const std::string& output, const std::string& preview,
                        const OutputSettings& settings)
{
    Conversion conversion;
    const HostModel& view = msHost_View(model);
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
        for (const Warning& warning : result.warnings)
            conversion.problems.push_back({output, "warning: " + WarningLine(warning)});
        if (result.status != ExportResult::kWritten)
        {
            conversion.status =
                result.status == ExportResult::kCannotWrite ? kExitCannotWrite : kExitRefused;
            conversion.problems.push_back({output, result.message});
        }
        else
            conversion.written =
                ModelFiles(output, *settings.format, settings.exportOptions.pictures);
    }
    if (!preview.empty())
    {
        std::string problem;
        // Running out of memory becomes an ordinary problem here, so a model file already written
        // is still reported.
        try
        {
            problem = WritePng(RenderPreview(view, settings.width, settings.height,
                                             settings.exportOptions.pictures),
                               preview);
        }
        catch (const std::bad_alloc&)
        {
            // The picture's buffers grow with --size, to gigabytes at its largest.
            problem = "not enough memory to draw a picture of " + std::to_string(settings.width) +
                      "x" + std::to_string(settings.height) + " pixels; give a smaller --size";
        }
        if (!problem.empty())
        {
            conversion.status = kExitCannotWrite;
            conversion.problems.push_back({preview, problem});
        }
        else
            conversion.written.push_back(preview);
    }
    return conversion;
}

namespace
{

// Takes messages by value and appends to them, so that earlier ones, such as a warning about an
// unreadable skin, come before those of the import.
Conversion ConvertLoaded(const LoadedInput& input, const std::string& shownInput,
                         const std::string& output, const std::string& preview,
                         const OutputSettings& settings, bool foundByName,
                         std::vector<std::string> messages)
{
    if (!input.Imported())
    {
        for (const Warning& warning : input.outcome.readWarnings)
            messages.push_back("warning: " + WarningLine(warning));
        // A refusal text set while loading takes precedence over one worded from the outcome. It
        // is placed between the read warnings and the remaining warnings.
        const std::string message =
            input.refusal.empty() ? ImportRefusalLine(input.outcome) : input.refusal;
        if (!message.empty())
            messages.push_back(message);
        for (const Warning& warning : input.outcome.warnings)
            messages.push_back("warning: " + WarningLine(warning));
        // Keeps a refusal from coming back without a word when neither warnings nor a reason were
        // recorded.
        return Refused(messages.empty() ? std::vector<std::string>{"nothing imported"} : messages,
                       shownInput);
    }
    for (const std::string& line : ImportWarningLines(input.outcome))
        messages.push_back("warning: " + line);
    // Has to come before WriteImported, because it may append warnings to the messages passed
    // there.
    const OutputSettings matched = WithPictures(input, settings, foundByName, messages);
    return WriteImported(input.host.get(), &input, messages, shownInput, output, preview, matched);
}

// The module is checked against the input before it is run. Problems with the module are usage
// errors under the module's path, while a failed import is a refusal under the input's name. The
// preview and the output settings reach import modules only; an export module gets just the paths.
Conversion ConvertFile(const CPlugInModule& module, const std::string& input,
                       const std::string& shownInput, const std::string& output,
                       const std::string& preview, const OutputSettings& settings)
{
    const std::string problem =
        ModuleInputProblem(module, input, output, settings.joints.has_value());
    if (!problem.empty())
        return Conversion::Failed(kExitUsage, module.Path(), problem);
    if (module.Kind() == PlugInKind::Export)
        return ExportThroughModule(module, input, shownInput, output);
    HostModelPtr host = MakeHostModel();
    const PlugInRun run =
        RunPlugInOnFile(module.PlugIn(), host.get(), input, settings.joints.has_value());
    // Tested before imported, so that a missing joints box is reported as a usage error and not as
    // a refused input.
    if (run.noJointsBox)
        return Conversion::Failed(kExitUsage, module.Path(),
                                  "its import dialog has no joints box; leave out --joints");
    if (!run.imported)
        return Refused(run.messages, shownInput);
    return WriteImported(host.get(), nullptr, run.messages, shownInput, output, preview, settings);
}

// The texture is read completely before the output is touched, so one that is refused leaves
// neither a folder nor a file behind.
Conversion ConvertTexture(const std::string& input, const std::string& shownInput,
                          const std::string& output, bool makeFolder)
{
    RgbaPicture picture;
    std::string format;
    try
    {
        picture = ReadTexturePicture(input, &format);
    }
    catch (const CDtxFileError& error)
    {
        return Conversion::Failed(kExitRefused, shownInput, error.what());
    }
    catch (const std::bad_alloc&)
    {
        return Conversion::Failed(kExitRefused, shownInput,
                                  "out of memory while reading the texture");
    }
    // A batch's folder is made only now, so that a folder of refused files stays unmade.
    const fs::path folder = fs::path(output).parent_path();
    std::error_code error;
    if (makeFolder && !folder.empty())
        fs::create_directories(folder, error);
    if (error)
        return Conversion::Failed(kExitCannotWrite, folder.string(),
                                  "cannot make the folder: " + error.message());
    const std::string problem = WriteRgbaPng(picture.rgba.data(), static_cast<int>(picture.width),
                                             static_cast<int>(picture.height), output);
    if (!problem.empty())
        return Conversion::Failed(kExitCannotWrite, output, problem);
    Conversion done;
    done.written = {output};
    // A picture 64 wide and 32 high gives "the 64x32", followed by the format name that the reader
    // filled in.
    done.converted = "the " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                     " " + format + " texture";
    return done;
}

} // namespace

// The order of the branches matters: each of the early ones returns before the root name, joints
// and skins are dealt with. A module keeps a model file output out of the second branch, and with
// a module the job's skins are not read at all.
Conversion ConvertOne(const ConversionJob& job, const OutputSettings& given,
                      const CPlugInModule* module)
{
    // A texture is converted in process, with or without a module.
    if (job.texture)
        return ConvertTexture(job.input, job.shown, job.output, given.makeFolder);
    // An ABC or LTA output is the model as read, without a host model (the command line keeps
    // the options of the host model away from it, and --plugin but for an export module's .ms3d
    // input).
    if (WritesModelFile(given.format) && !job.output.empty() && !module)
    {
        ModelFileJob file{job.input, job.shown, job.output, given.format, given.makeFolder};
        if (!job.builtInSample)
            return WriteModelFile(file);
        // The sample has no path of its own, so the shown name stands in for it and the bytes are
        // handed over separately.
        file.path = job.shown;
        return WriteModelFile(file, BuiltInSampleBytes());
    }
    if (job.picture)
        return ConvertPicture(job, given);
    OutputSettings settings = given;
    // The name is the input's without folder and extension: models/guard.abc gives guard.
    settings.exportOptions.rootName =
        job.builtInSample ? "sample" : std::filesystem::path(job.input).stem().string();
    // Points into the local copy of the settings, so it stays valid until this function returns;
    // null means that no joints were requested.
    const JointRequest* joints = settings.joints ? &*settings.joints : nullptr;
    if (module && job.builtInSample)
    {
        // The module opens files only: the sample is written to one of its own first.
        const CBuiltInSampleFile sample;
        if (sample.Path().empty())
            return Conversion::Failed(kExitCannotWrite, job.shown, sample.Problem());
        // The sample object is destroyed only after this call has returned, so its file is still
        // there while the module reads it.
        return ConvertFile(*module, sample.Path(), job.shown, job.output, job.preview, settings);
    }
    if (module)
        return ConvertFile(*module, job.input, job.shown, job.output, job.preview, settings);
    // The skins are read before the model, so that a bad one named in a list leaves nothing behind.
    ModelTextures skins;
    std::vector<std::string> messages;
    // Textures already in the settings win, and the job's own skins are then not read.
    const bool readSkins = !settings.textures && !job.skins.paths.empty();
    // settings.textures is made to point into skins, which is therefore declared outside this
    // block and lives until the conversion is done.
    if (readSkins)
    {
        skins = ReadModelTextures(job.skins.paths);
        // The same failure ends in two ways. A skin that was asked for refuses the whole job; one
        // merely found by name leaves a warning, and the model is converted without skins, as
        // settings.textures stays null.
        if (skins.problem && job.skins.Given())
            return Conversion::Failed(kExitRefused, skins.problem->texture, skins.problem->message);
        if (skins.problem)
            messages.push_back("warning: " +
                               WarningLine({WarningKind::SkinUnreadable, skins.problem->texture, 0,
                                            0, skins.problem->message}));
        else
            settings.textures = &skins.textures;
    }
    // Keeps WithPictures quiet about skins that match no material when nobody asked for them.
    const bool foundByName = readSkins && !job.skins.Given();
    // The sample is loaded from memory, without the child models and child folders that a file
    // input is given.
    if (job.builtInSample)
        return ConvertLoaded(LoadInputBytes(job.shown, BuiltInSampleBytes(), settings.lod, joints),
                             job.shown, job.output, job.preview, settings, foundByName, messages);
    return ConvertLoaded(settings.coarsestLodIfMissing
                             ? LoadInputOrCoarsest(job.input, settings.lod, joints,
                                                   settings.childModels, settings.childFolders)
                             : LoadInput(job.input, settings.lod, joints, settings.childModels,
                                         settings.childFolders),
                         job.shown, job.output, job.preview, settings, foundByName, messages);
}
