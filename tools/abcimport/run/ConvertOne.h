// One input loaded once into a host model (in process, or through a plug-in module), then out to
// the requested files, or one texture to its picture: the work of a single run and of each file
// of a batch.
#ifndef VORNICK_TOOLS_ABCIMPORT_RUN_CONVERTONE_H
#define VORNICK_TOOLS_ABCIMPORT_RUN_CONVERTONE_H

#include "host/msLib.h"
#include "tools/abcimport/load/LoadedInput.h"
#include "tools/abcimport/module/PlugInModule.h"
#include "tools/abcimport/output/Conversion.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/texture/ModelSkins.h"
#include "tools/abcimport/texture/ModelTexture.h"
#include "tools/abcimport/texture/PictureTexture.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes a host model to a file in one of the export formats, each through its writer: glTF of
// gltf/, the other writers of export/, the host JSON of the model library.
// Writes with the format's own writer; `options.textureFolder` is taken to be the output's folder.
ExportResult ExportModel(const msModel* model, const std::string& path, const ExportFormat& format,
                         const ExportOptions& options);

struct OutputSettings
{
    const ExportFormat* format = nullptr; // null when no model file is written
    // The animations named for the animated export are those of `exportOptions`; the root name
    // is the input's, set for each job.
    ExportOptions exportOptions;
    // The animated export, which writes only glTF.
    bool animated = false;
    // Set for --joints: the host model gets the joints, keys and weights of every output.
    std::optional<JointRequest> joints;
    int width = 800, height = 600;
    // The level of detail every output is made from; the load builds the host model from it.
    std::uint32_t lod = 0;
    // The animations of the child models a file names join its own; --no-child-models clears it.
    bool childModels = true;
    // Where else the child models are looked for, after the input's own folder, in this order.
    std::vector<std::string> childFolders;
    // The output's folder is made, once the file is about to be written there.
    bool makeFolder = false;
    // The textures given, by texture index, read before anything is written; the load of the
    // input matches them to its materials.
    const std::vector<ModelTexture>* textures = nullptr;
    // What pictures are written as: the format and the texture to write like, read once before
    // anything is written; null for new 32-bit textures.
    const DtxRequest* dtx = nullptr;
};

// The first of the files a run would write that exists already; empty when none does. The
// pictures beside an output are those of `textures` given.
std::string FirstExistingOutput(const std::string& output, const ExportFormat* format,
                                const std::string& preview, std::size_t textures = 0);

// Writes the model to `output` (when a format is set) and its picture to `preview` (when
// not empty).
Conversion WriteOutputs(const msModel* model, const std::string& output, const std::string& preview,
                        const OutputSettings& settings);

// One input to convert, of a single run or of a batch.
struct ConversionJob
{
    std::string input;    // the path to read
    std::string shown;    // the input as the user will recognise it, which names it in problems
    std::string output;   // the model file (or a texture's picture) to write; empty for none
    std::string preview;  // the picture to draw; empty for none
    bool texture = false; // a DTX texture, converted to a PNG picture
    bool picture = false; // a PNG picture, converted to a DTX texture
    // The built-in sample in place of a file: `input` is not read.
    bool builtInSample = false;
    // The model's skins, read when the load is in process and no --texture is given: one named in
    // a skins list that cannot be read refuses the model, one found by name is a warning.
    ModelSkins skins;
};

// Converts one job: a texture to its picture, a picture to its texture; a model read once and
// loaded in process, or imported through `module` (when not null) into a fresh host model as
// --plugin asks, then written out. Through a module the animated export, which needs the loaded
// model, is not among the outputs; with joints asked for, the module's dialog has its joints box
// ticked, and a module without one is a usage error that names it.
Conversion ConvertOne(const ConversionJob& job, const OutputSettings& settings,
                      const CPlugInModule* module);

#endif
