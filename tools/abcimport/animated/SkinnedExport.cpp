/*
 * Refuses formats without animation support, builds the skinned scene in memory and hands its
 * document to WriteGltfDocument. A CExportError from the build becomes a kModelNotExportable
 * result, so a refused model never gets as far as the writer.
 */
#include "tools/abcimport/animated/SkinnedExport.h"

#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/animated/SkinnedScene.h"
#include "tools/abcimport/scene/ExportCheck.h"
#include "tools/abcimport/scene/GltfExport.h"

ExportResult ExportSkinned(const CAbcPiecesModel& model, std::uint32_t lod, const msModel* host,
                           const std::string& output, const ExportFormat& format,
                           const AnimatedOptions& options, std::vector<std::string>& warnings)
{
    if (!SupportsAnimated(format))
        return {ExportResult::kModelNotExportable,
                "the animated export writes only .glb and .gltf, not ." + std::string(format.name)};
    AnimatedScene scene;
    try
    {
        scene = BuildSkinnedScene(model, lod, msHost_View(host), options);
    }
    catch (const CExportError& error)
    {
        return {ExportResult::kModelNotExportable, error.what()};
    }
    // Copied before the write, so the caller has the warnings even when writing fails.
    warnings.insert(warnings.end(), scene.warnings.begin(), scene.warnings.end());
    return WriteGltfDocument(scene.document, format, output);
}
