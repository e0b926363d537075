#include "tools/abcimport/AnimatedExport.h"

#include "tools/abcimport/export/SceneBuilder.h"
#include "tools/abcimport/export/SceneFileWriter.h"

#include <filesystem>

bool SupportsAnimated(const ExportFormat& format)
{
    return format.name == "glb" || format.name == "gltf";
}

ExportResult ExportAnimated(const CAbcModel& model, std::span<const Vec3> unbakedPositions,
                            const msModel* host, const std::string& output,
                            const ExportFormat& format, const AnimatedOptions& options,
                            std::vector<std::string>& warnings)
{
    if (!SupportsAnimated(format))
        return {ExportResult::kModelNotExportable,
                "the animated export writes only .glb and .gltf, not ." + std::string(format.name)};
    AnimatedScene animated;
    try
    {
        animated = BuildAnimatedScene(model, unbakedPositions, msHost_View(host), options);
    }
    catch (const ExportError& error)
    {
        return {ExportResult::kModelNotExportable, error.what()};
    }
    warnings.insert(warnings.end(), animated.warnings.begin(), animated.warnings.end());

    // The export library would write such a scene with an empty buffer, which glTF forbids; the
    // static export writes it by hand, and without an animation nothing moves away from it.
    if (animated.scene->mNumMeshes == 0 && animated.scene->mNumAnimations == 0)
    {
        warnings.push_back("the model has no triangle and no animation to write; it is written "
                           "as the static export, its empty nodes side by side");
        ExportOptions exportOptions;
        exportOptions.rootName = options.rootName;
        exportOptions.recomputeNormals = options.recomputeNormals;
        return ExportModel(host, output, format, exportOptions);
    }

    // The writer derives a key of the file from the path; an absolute one meets no name.
    return WriteSceneFile(*animated.scene, format, std::filesystem::absolute(output).string());
}
