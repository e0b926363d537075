// One input as the converter holds it after its one read and its one load: the loaded model of
// its version and the host model, which the import pipeline built from it, and the outcome of
// that import. The host model, --info and the animated export all take what they need from here.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_LOADEDINPUT_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_LOADEDINPUT_H

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "import/ImportInput.h"
#include "import/ImportOutcome.h"
#include "modellib/HostModel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The converter's read of a whole input into memory, so that everything after it works on bytes and
// the file is opened once per run.
struct InputBytes
{
    std::vector<unsigned char> bytes;
    // Imported when read; otherwise CannotOpen or CannotRead, with the system's words why.
    ImportStatus status = ImportStatus::Imported;
    std::string problem;
};

// Refuses an input of more than `limit` bytes, a pipe or device that goes on past it included.
// Memory that runs out for the bytes throws std::bad_alloc.
InputBytes ReadInputBytes(const std::string& path, std::uint64_t limit = kMaxInputBytes);

// Joints and animations asked for: every animation with keys, or those named in this order.
struct JointRequest
{
    std::vector<std::string> animations;
};

// The model of the file's version, held on the heap since it is large: version 6, or the later
// versions (9 to 12); monostate stands for a file that was never read.
using LoadedModel =
    std::variant<std::monostate, std::unique_ptr<CAbcModel>, std::unique_ptr<CAbcPiecesModel>>;

struct LoadedInput
{
    std::string path;
    LoadedModel model;
    // Set when the import went through: the host model the plug-in would have built.
    HostModelPtr host;
    // What became of the import; its positions before the bake are those of the version-6 model.
    ImportOutcome outcome;
    // The level of detail the host model was built from.
    std::uint32_t lod = 0;
    // The words of an .ms3d input that was refused before the import, which then tell it.
    std::string refusal;

    bool Imported() const { return host != nullptr; }
};

// Reads `path` once and runs the import pipeline on its bytes, building the host model from level
// of detail `lod` (the plug-in's is 0, the most detailed). A file that lacks the level is loaded
// but not imported; version-6 files have level 0 only. With `joints`, the host model also gets
// the joints, their keys and the vertices' weights through the linked model library's functions;
// an animation asked for that the file lacks (or that has no key) refuses the input. With
// `childModels`, the animations of the models a later-version file names, found beside `path` and
// read as inputs are, join its own. An .ms3d file is exported to a model of pieces first
// (Ms3dInput.h). `childFolders` are looked in for the children after the input's folder, in order.
LoadedInput LoadInput(const std::string& path, std::uint32_t lod = 0,
                      const JointRequest* joints = nullptr, bool childModels = true,
                      const std::vector<std::string>& childFolders = {});

// As LoadInput, but a file that lacks level `lod` is loaded again, from the one read, at its
// coarsest level, with a warning (CoarserLodTaken) among the outcome's warnings.
LoadedInput LoadInputOrCoarsest(const std::string& path, std::uint32_t lod,
                                const JointRequest* joints = nullptr, bool childModels = true,
                                const std::vector<std::string>& childFolders = {});

// The same on bytes held already, which stand for the file `path`.
LoadedInput LoadInputBytes(const std::string& path, std::span<const unsigned char> bytes,
                           std::uint32_t lod = 0, const JointRequest* joints = nullptr,
                           bool childModels = true,
                           const std::vector<std::string>& childFolders = {});

// The version-6 model, or null when the input holds none.
const CAbcModel* GeometryModel(const LoadedInput& input);

// The later versions' model, or null when the input holds none.
const CAbcPiecesModel* PiecesModel(const LoadedInput& input);

#endif
