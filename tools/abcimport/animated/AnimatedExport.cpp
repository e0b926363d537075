/*
 * Writes a model's node tree and animations as glTF, COLLADA or FBX. Both entry points take the
 * same path: they refuse an unsupported format, build the scene, turn a CExportError into a
 * result, append the scene's warnings to the caller's and hand the document to WriteAnimated. That
 * function picks the glTF writer or the export library by the format's writer. Only the geometry
 * entry point can fall back to the static export, through WriteStatic.
 */
#include "tools/abcimport/animated/AnimatedExport.h"

#include "modellib/HostModel.h"
#include "tools/abcimport/export/DocumentScene.h"
#include "tools/abcimport/export/SceneBuilder.h"
#include "tools/abcimport/export/SceneFileWriter.h"
#include "tools/abcimport/export/SceneScale.h"
#include "tools/abcimport/gltf/GltfExport.h"
#include "tools/abcimport/gltf/GltfScale.h"
#include "tools/abcimport/output/ExportResult.h"

#include <filesystem>

namespace
{

ExportResult NotAnimated(const ExportFormat& format)
{
    return {ExportResult::kModelNotExportable, "the animated export writes only .glb, .gltf, .dae "
                                               "and .fbx, not ." +
                                                   std::string(format.name)};
}

// Pictures are embedded in glTF only; the export library's formats keep plain materials.
ExportOptions DocumentOptions(const ExportOptions& options, const ExportFormat& format)
{
    // The pictures are cleared in a copy, so the caller's options stay as they were for the later
    // steps.
    ExportOptions forFormat = options;
    if (format.writer != ExportWriter::kGltf)
        forFormat.pictures.clear();
    return forFormat;
}

// The document written as glTF by our own writer, or through the export library's scene.
ExportResult WriteAnimated(gltf::Document& document, const ExportFormat& format,
                           const std::string& output, const ExportOptions& options,
                           Warnings& warnings)
{
    // This path passes the document on unscaled, with the scale still in the options; only the
    // glTF path scales it here.
    if (format.writer != ExportWriter::kGltf)
        return WriteDocumentScene(document, format, output, options, warnings);
    // Scaling changes the caller's document in place, so it must happen once, right before
    // writing.
    if (options.scale != 1)
        gltf::ScaleDocument(document, options.scale);
    return WriteGltfDocument(document, format, output);
}

// The static export of a model with nothing to animate, in either writer's format.
ExportResult WriteStatic(const HostModel& model, const ExportFormat& format,
                         const std::string& output, const ExportOptions& options)
{
    // ExportGltf receives the scale within the options, so the scaling further down concerns the
    // export library's scene alone.
    if (format.writer == ExportWriter::kGltf)
        return ExportGltf(model, output, format, options);
    std::unique_ptr<aiScene> scene;
    // Only building the scene is covered: a CExportError from there becomes a result, while
    // scaling and writing run outside the try.
    try
    {
        scene = BuildScene(model, options, !format.anyName);
    }
    catch (const CExportError& error)
    {
        return NotExportable(error, format);
    }
    if (options.scale != 1)
        ScaleScene(*scene, options.scale);
    return WriteSceneFile(*scene, format, output);
}

} // namespace

// A format with the glTF writer passes whatever its name; of the others only "dae" and "fbx" do.
// Both entry points ask this before they build anything.
bool SupportsAnimated(const ExportFormat& format)
{
    return format.writer == ExportWriter::kGltf || format.name == "dae" || format.name == "fbx";
}

ExportResult ExportAnimatedGeometry(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                                    const msModel* host, const std::string& output,
                                    const ExportFormat& format, const ExportOptions& options,
                                    Warnings& warnings)
{
    if (!SupportsAnimated(format))
        return NotAnimated(format);

    AnimatedScene animated;
    try
    {
        // The options are stripped for the build only; the static fallback and WriteAnimated start
        // from the caller's full options.
        animated = BuildGeometryScene(model, unbakedPositions, msHost_View(host),
                                      DocumentOptions(options, format));
    }
    catch (const CExportError& error)
    {
        return {ExportResult::kModelNotExportable, error.what()};
    }
    // Appended before the fallback is decided, so the caller gets these warnings whichever way the
    // file is written, after those already in the list.
    warnings.insert(warnings.end(), animated.warnings.begin(), animated.warnings.end());

    // Without a triangle and an animation nothing moves away from the static export, which shows
    // the empty nodes side by side rather than folded into the file's tree.
    if (animated.document.meshes.empty() && animated.document.animations.empty())
    {
        warnings.push_back({WarningKind::WrittenStatic});
        // The static export of this fallback embeds no pictures.
        ExportOptions staticOptions = options;
        staticOptions.pictures.clear();
        // Textures are looked up relative to the output's own folder: "out/a.glb" gives "out".
        staticOptions.textureFolder = std::filesystem::path(output).parent_path();
        return WriteStatic(msHost_View(host), format, output, staticOptions);
    }
    return WriteAnimated(animated.document, format, output, options, warnings);
}

// `lod` and `host` must belong together, as the scene combines that level's pieces with the host
// model's data. There is no static fallback here: the document is written even if it has no mesh
// and no animation.
ExportResult ExportAnimatedPieces(const CAbcPiecesModel& model, std::uint32_t lod,
                                  const msModel* host, const std::string& output,
                                  const ExportFormat& format, const ExportOptions& options,
                                  Warnings& warnings)
{
    if (!SupportsAnimated(format))
        return NotAnimated(format);
    AnimatedScene scene;
    try
    {
        scene = BuildPiecesScene(model, lod, msHost_View(host), DocumentOptions(options, format));
    }
    catch (const CExportError& error)
    {
        return {ExportResult::kModelNotExportable, error.what()};
    }
    warnings.insert(warnings.end(), scene.warnings.begin(), scene.warnings.end());
    return WriteAnimated(scene.document, format, output, options, warnings);
}
