#include "tools/abcimport/animated/AnimatedExport.h"

#include "modellib/HostModel.h"
#include "tools/abcimport/gltf/GltfExport.h"
#include "tools/abcimport/output/ExportResult.h"

#include <filesystem>

namespace
{

ExportResult NotAnimated(const ExportFormat& format)
{
    return {ExportResult::kModelNotExportable,
            "the animated export writes only .glb and .gltf, not ." + std::string(format.name)};
}

} // namespace

bool SupportsAnimated(const ExportFormat& format)
{
    return format.writer == ExportWriter::kGltf;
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
        animated = BuildGeometryScene(model, unbakedPositions, msHost_View(host), options);
    }
    catch (const CExportError& error)
    {
        return {ExportResult::kModelNotExportable, error.what()};
    }
    warnings.insert(warnings.end(), animated.warnings.begin(), animated.warnings.end());

    // Without a triangle and an animation nothing moves away from the static export, which shows
    // the empty nodes side by side rather than folded into the file's tree.
    if (animated.document.meshes.empty() && animated.document.animations.empty())
    {
        warnings.push_back({WarningKind::WrittenStatic});
        // The static export of this fallback embeds no pictures.
        ExportOptions staticOptions = options;
        staticOptions.pictures.clear();
        staticOptions.textureFolder = std::filesystem::path(output).parent_path();
        return ExportGltf(msHost_View(host), output, format, staticOptions);
    }
    return WriteGltfDocument(animated.document, format, output);
}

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
        scene = BuildPiecesScene(model, lod, msHost_View(host), options);
    }
    catch (const CExportError& error)
    {
        return {ExportResult::kModelNotExportable, error.what()};
    }
    warnings.insert(warnings.end(), scene.warnings.begin(), scene.warnings.end());
    return WriteGltfDocument(scene.document, format, output);
}
