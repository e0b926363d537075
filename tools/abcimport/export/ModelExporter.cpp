#include "tools/abcimport/export/ModelExporter.h"

#include "modellib/HostModel.h"
#include "tools/abcimport/export/EmptyGltf.h"
#include "tools/abcimport/export/SceneBuilder.h"
#include "tools/abcimport/export/SceneFileWriter.h"

#include <cerrno>
#include <filesystem>

ExportResult ExportModel(const msModel* model, const std::string& path, const ExportFormat& format,
                         const ExportOptions& options)
{
    // The host JSON is the model library's own form, written by the library itself.
    if (format.assimpId.empty())
    {
        errno = 0;
        if (msHost_WriteJson(model, path.c_str()))
            return {};
        return CannotWrite(errno);
    }

    const HostModel& view = msHost_View(model);
    SceneOptions sceneOptions;
    sceneOptions.rootName = options.rootName;
    sceneOptions.recomputeNormals = options.recomputeNormals;
    sceneOptions.plainNames = !format.anyName;
    sceneOptions.textureFolder = std::filesystem::path(path).parent_path();
    std::unique_ptr<aiScene> scene;
    try
    {
        CheckExportable(view);
        if (!HasTriangles(view) && (format.name == "glb" || format.name == "gltf"))
        {
            errno = 0;
            if (WriteEmptyGltf(view, options.rootName, path, format.name == "glb"))
                return {};
            const int reason = errno;
            RemovePartialOutput(path, format);
            return CannotWrite(reason);
        }
        scene = BuildScene(view, sceneOptions);
    }
    catch (const ExportError& error)
    {
        return {ExportResult::kModelNotExportable,
                std::string(error.what()) + "; " + std::string(format.name) +
                    " cannot hold it (write .json to keep it as it is)"};
    }

    return WriteSceneFile(*scene, format, path);
}
