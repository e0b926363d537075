#include "tools/abcimport/animated/AnimatedExport.h"

#include "tools/abcimport/scene/ExportCheck.h"
#include "tools/abcimport/scene/GltfExport.h"

#include <filesystem>

bool SupportsAnimated(const ExportFormat& format)
{
    return IsGltf(format);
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
    catch (const CExportError& error)
    {
        return {ExportResult::kModelNotExportable, error.what()};
    }
    warnings.insert(warnings.end(), animated.warnings.begin(), animated.warnings.end());

    // Without a triangle and an animation nothing moves away from the static export, which shows
    // the empty nodes side by side rather than folded into the file's tree.
    if (animated.document.meshes.empty() && animated.document.animations.empty())
    {
        warnings.push_back("the model has no triangle and no animation to write; it is written "
                           "as the static export, its empty nodes side by side");
        GltfExportOptions staticOptions;
        staticOptions.rootName = options.rootName;
        staticOptions.recomputeNormals = options.recomputeNormals;
        staticOptions.textureFolder = std::filesystem::path(output).parent_path();
        return ExportGltf(msHost_View(host), output, format, staticOptions);
    }
    return WriteGltfDocument(animated.document, format, output);
}
