// One input loaded once into a host model (in process, or through a plug-in module), then out to
// the requested files: the work of a single run and of each file of a batch.
#ifndef VORNICK_TOOLS_ABCIMPORT_CONVERSION_H
#define VORNICK_TOOLS_ABCIMPORT_CONVERSION_H

#include "host/PlugInInterface.h"
#include "tools/abcimport/ExitStatus.h"
#include "tools/abcimport/PlugInModule.h"
#include "tools/abcimport/animated/AnimatedScene.h"
#include "tools/abcimport/export/ModelExporter.h"
#include "tools/abcimport/load/LoadedInput.h"
#include "tools/abcimport/texture/ModelTexture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct OutputSettings
{
    const ExportFormat* format = nullptr; // null when no model file is written
    ExportOptions exportOptions;
    // Set for the animated export, which writes only glTF.
    std::optional<AnimatedOptions> animated;
    // Set for --joints: the host model gets the joints, keys and weights of every output.
    std::optional<JointRequest> joints;
    int width = 800, height = 600;
    // The level of detail every output is made from; the load builds the host model from it.
    std::uint32_t lod = 0;
    // The animations of the child models a file names join its own; --no-child-models clears it.
    bool childModels = true;
    // A batch makes the output's folder, once the file is about to be written there.
    bool makeFolder = false;
    // The textures given, by texture index, read before anything is written; the load of the
    // input matches them to its materials.
    const std::vector<ModelTexture>* textures = nullptr;
};

struct Problem
{
    std::string subject; // the file it concerns
    std::string text;
};

struct MeshSummary
{
    std::string name; // as the host model holds it: bytes
    std::size_t vertices = 0, triangles = 0;
};

struct Conversion
{
    ExitStatus status = kExitImported;
    std::vector<Problem> problems; // in the order they arose
    std::size_t meshes = 0, triangles = 0;
    std::vector<MeshSummary> meshList;

    static Conversion Failed(ExitStatus status, std::string subject, std::string text)
    {
        Conversion failed;
        failed.status = status;
        failed.problems.push_back({std::move(subject), std::move(text)});
        return failed;
    }
};

// The first of the files a run would write that exists already; empty when none does. The
// pictures beside an output are those of `textures` given.
std::string FirstExistingOutput(const std::string& output, const ExportFormat* format,
                                const std::string& preview, std::size_t textures = 0);

// Writes the model to `output` (when a format is set) and its picture to `preview` (when
// not empty).
Conversion WriteOutputs(const msModel* model, const std::string& output, const std::string& preview,
                        const OutputSettings& settings);

// Writes out what the one load of an input made; `shownInput` names the input in problems.
Conversion ConvertLoaded(const LoadedInput& input, const std::string& shownInput,
                         const std::string& output, const std::string& preview,
                         const OutputSettings& settings);

// Imports `input` through the plug-in module into a fresh host model and writes it out, as
// --plugin asks; the animated export needs the loaded model and is not among the outputs. With
// joints asked for, the module's dialog has its joints box ticked; a module without one is a
// usage error that names it.
Conversion ConvertFile(const CPlugInModule& module, const std::string& input,
                       const std::string& shownInput, const std::string& output,
                       const std::string& preview, const OutputSettings& settings);

#endif
