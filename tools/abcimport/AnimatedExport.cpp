#include "tools/abcimport/AnimatedExport.h"

#include "abc/AbcFileError.h"
#include "framework/CException.h"
#include "framework/CFile.h"
#include "tools/abcimport/export/SceneBuilder.h"
#include "tools/abcimport/export/SceneFileWriter.h"

#include <filesystem>
#include <new>

namespace
{

// Empty when loaded; otherwise what went wrong. The vertices of vertex-animated nodes stand at
// frame 0 of the first animation, as the rest pose has them, instead of at their placeholders.
std::string LoadUnbaked(CAbcModel& model, const std::string& input)
{
    CFile file;
    if (!file.Open(input.c_str(), CFile::modeRead | CFile::typeBinary, nullptr))
        return "cannot open " + input;
    try
    {
        CArchive archive(&file, CArchive::load, 4096, nullptr);
        model.LoadUnbaked(archive);
        archive.Close();
        if (model.m_animationCount != 0)
            model.PlaceFrameVertices(model.m_animations[0].rootTrack);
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

} // namespace

bool SupportsAnimated(const ExportFormat& format)
{
    return format.name == "glb" || format.name == "gltf";
}

ExportResult ExportAnimated(const std::string& input, const msModel* host,
                            const std::string& output, const ExportFormat& format,
                            const AnimatedOptions& options, std::vector<std::string>& warnings)
{
    if (!SupportsAnimated(format))
        return {ExportResult::kModelNotExportable,
                "the animated export writes only .glb and .gltf, not ." + std::string(format.name)};
    CAbcModel model;
    if (std::string problem = LoadUnbaked(model, input); !problem.empty())
        return {ExportResult::kModelNotExportable, problem};

    AnimatedScene animated;
    try
    {
        animated = BuildAnimatedScene(model, msHost_View(host), options);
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
