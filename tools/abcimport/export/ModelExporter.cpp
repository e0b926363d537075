/*
 * Picks the writer for a format and turns its failures into an ExportResult. The .ms3d format is
 * built in memory here, a format without an assimpId goes to the model library, glTF has its own
 * exporter, and what remains is built as an aiScene and written from that. Formats with pictures
 * beside them get their picture names before the model is built, since the file refers to them,
 * and the pictures themselves once the model file is written.
 */
#include "tools/abcimport/export/ModelExporter.h"

#include "modellib/HostModel.h"
#include "tools/abcimport/export/Ms3dWriter.h"
#include "tools/abcimport/export/PicturesBeside.h"
#include "tools/abcimport/export/SceneBuilder.h"
#include "tools/abcimport/export/SceneFileWriter.h"
#include "tools/abcimport/gltf/OutputFile.h"
#include "tools/abcimport/scene/GltfExport.h"

#include <cerrno>
#include <filesystem>

namespace
{

// Writes the pictures beside an output just written; one that cannot be written takes the output
// and the pictures before it with it.
ExportResult WithPicturesBeside(ExportResult result, const std::string& path,
                                const ExportFormat& format, const MaterialPictures& pictures)
{
    // After a failed export no pictures are written, and the first error reaches the caller
    // unchanged.
    if (result.status != ExportResult::kWritten)
        return result;
    if (const std::string reason = WritePicturesBeside(path, pictures); !reason.empty())
    {
        RemovePartialOutput(path, format);
        return {ExportResult::kCannotWrite, "cannot write the output file: " + reason};
    }
    return result;
}

// The names are checked and the whole file built before the output is opened, so a model that
// cannot be exported leaves an existing file at the path as it was.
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
    const std::string reason = out.Close();
    if (!reason.empty())
    {
        // A write that failed part way may have left a truncated file, which is removed before the
        // error is returned.
        gltf::COutputFile::Remove(path);
        return {ExportResult::kCannotWrite, "cannot write the output file: " + reason};
    }
    ExportResult written;
    written.namesChanged = file.namesChanged;
    return WithPicturesBeside(written, path, format, pictures);
}

} // namespace

bool IsMs3d(const ExportFormat& format)
{
    return format.name == "ms3d";
}

ExportResult ExportModel(const msModel* model, const std::string& path, const ExportFormat& format,
                         const ExportOptions& options)
{
    if (IsMs3d(format))
        return ExportMs3d(msHost_View(model), path, format, options.pictures);
    // The host JSON is the model library's own form, written by the library itself.
    if (format.assimpId.empty())
    {
        // Cleared first so that the error passed to CannotWrite is not left over from an earlier
        // call.
        errno = 0;
        if (msHost_WriteJson(model, path.c_str()))
            return {};
        return CannotWrite(errno);
    }

    const HostModel& view = msHost_View(model);
    // The folder of the output: "out/a.obj" gives "out", and a bare file name gives an empty path.
    const std::filesystem::path textureFolder = std::filesystem::path(path).parent_path();
    // glTF returns here without an aiScene, and without the step for pictures beside the file,
    // because it embeds them.
    if (IsGltf(format))
    {
        GltfExportOptions gltfOptions;
        gltfOptions.rootName = options.rootName;
        gltfOptions.recomputeNormals = options.recomputeNormals;
        gltfOptions.textureFolder = textureFolder;
        gltfOptions.pictures = options.pictures;
        return ExportGltf(view, path, format, gltfOptions);
    }

    SceneOptions sceneOptions;
    sceneOptions.rootName = options.rootName;
    sceneOptions.recomputeNormals = options.recomputeNormals;
    sceneOptions.plainNames = !format.anyName;
    sceneOptions.textureFolder = textureFolder;
    const bool beside = WritesPicturesBeside(format);
    // The names come from the same path and pictures that WritePicturesBeside gets later, so that
    // the references in the file match the pictures on disk.
    if (beside)
        sceneOptions.textureFiles = PictureNamesBeside(path, options.pictures);
    std::unique_ptr<aiScene> scene;
    try
    {
        // An exception from building the scene is caught before WriteSceneFile runs, so nothing
        // has been written by then.
        scene = BuildScene(view, sceneOptions);
    }
    catch (const CExportError& error)
    {
        return NotExportable(error, format);
    }
    ExportResult result = WriteSceneFile(*scene, format, path);
    return beside ? WithPicturesBeside(result, path, format, options.pictures) : result;
}
