/*
 * Picks the writer by `format.writer` and passes it the host model or the view msHost_View gives
 * of it. The glTF and host JSON cases return straight from their writers, ABC and LTA are refused,
 * and the Assimp case leaves the switch to build a scene and write it. Where pictures go beside
 * the output, their names are settled first, since they go into the building of the model file,
 * and the pictures are written last, once the model is.
 */
#include "tools/abcimport/run/ConvertOne.h"

#include "modellib/HostModel.h"
#include "tools/abcimport/export/Ms3dWriter.h"
#include "tools/abcimport/export/PicturesBeside.h"
#include "tools/abcimport/export/SceneBuilder.h"
#include "tools/abcimport/export/SceneFileWriter.h"
#include "tools/abcimport/gltf/GltfExport.h"
#include "tools/abcimport/output/OutputFile.h"

#include <cerrno>
#include <filesystem>

namespace
{

// Writes the pictures beside an output just written; one that cannot be written takes the output
// and the pictures before it with it.
ExportResult WithPicturesBeside(ExportResult result, const std::string& path,
                                const ExportFormat& format, const MaterialPictures& pictures)
{
    // A failed export passes through unchanged, so no pictures are written for it and its own
    // reason is kept.
    if (result.status != ExportResult::kWritten)
        return result;
    if (const std::string reason = WritePicturesBeside(path, pictures); !reason.empty())
    {
        RemovePartialOutput(path, format);
        return {ExportResult::kCannotWrite, "cannot write the output file: " + reason};
    }
    return result;
}

// Refusals come before the output is opened: an over-long picture name or a model that BuildMs3d
// rejects leaves a file already at `path` as it was.
ExportResult ExportMs3d(const HostModel& model, const std::string& path, const ExportFormat& format,
                        const MaterialPictures& pictures)
{
    const std::vector<std::string> textureFiles = PictureNamesBeside(path, pictures);
    // A cut name would point the file at a picture that is not there.
    for (const std::string& name : textureFiles)
    {
        if (name.size() > kMs3dTextureNameBytes)
            return {ExportResult::kModelNotExportable,
                    "the picture beside it would be named " + name + " (" +
                        std::to_string(name.size()) +
                        " bytes), and an .ms3d file names a texture in at most " +
                        std::to_string(kMs3dTextureNameBytes) + "; give the output a shorter name"};
    }
    Ms3dBytes file;
    try
    {
        file = BuildMs3d(model, textureFiles);
    }
    catch (const CExportError& error)
    {
        return NotExportable(error, format);
    }
    gltf::COutputFile out(path);
    out.Write(file.bytes.data(), file.bytes.size());
    // The outcome is taken from Close alone, so the file is closed before it is judged, removed or
    // followed by its pictures.
    const std::string reason = out.Close();
    if (!reason.empty())
    {
        gltf::COutputFile::Remove(path);
        return {ExportResult::kCannotWrite, "cannot write the output file: " + reason};
    }
    ExportResult written;
    written.warnings = std::move(file.warnings);
    return WithPicturesBeside(written, path, format, pictures);
}

} // namespace

ExportResult ExportModel(const msModel* model, const std::string& path, const ExportFormat& format,
                         const ExportOptions& given)
{
    // A copy, since the folder is set from `path` whatever the caller put there: for "out/a.glb"
    // it is "out", for a bare "a.glb" it is empty.
    ExportOptions options = given;
    options.textureFolder = std::filesystem::path(path).parent_path();
    const HostModel& view = msHost_View(model);
    switch (format.writer)
    {
    case ExportWriter::kMs3d:
        return ExportMs3d(view, path, format, options.pictures);
    case ExportWriter::kHostJson:
        // The host JSON is the model library's own form, written by the library itself.
        errno = 0;
        // With errno cleared first, a failure here is not explained by a value left over from an
        // earlier call.
        if (msHost_WriteJson(model, path.c_str()))
            return {};
        return CannotWrite(errno);
    case ExportWriter::kGltf:
        return ExportGltf(view, path, format, options);
    case ExportWriter::kAbc:
    case ExportWriter::kLta:
        // The model read is written, not the host model: see WriteModelFile.
        return {ExportResult::kModelNotExportable,
                "an ABC or LTA file is written from the file read"};
    case ExportWriter::kAssimp:
        break;
    }
    // Formats without pictures beside them give BuildScene an empty list of names.
    const bool beside = WritesPicturesBeside(format);
    const std::vector<std::string> textureFiles =
        beside ? PictureNamesBeside(path, options.pictures) : std::vector<std::string>();
    std::unique_ptr<aiScene> scene;
    try
    {
        scene = BuildScene(view, options, !format.anyName, textureFiles);
    }
    catch (const CExportError& error)
    {
        return NotExportable(error, format);
    }
    ExportResult result = WriteSceneFile(*scene, format, path);
    return beside ? WithPicturesBeside(result, path, format, options.pictures) : result;
}
