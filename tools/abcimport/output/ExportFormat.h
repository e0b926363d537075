// The formats abcimport writes, each chosen by its file extension or by its name after --format,
// with the writer that writes it, and the one set of options every writer takes.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTFORMAT_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTFORMAT_H

#include "tools/abcimport/texture/ModelTexture.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Which writer writes a format: our own glTF writer, the model library's host JSON, our own
// .ms3d writer, or the export library; or, for the engine's own files, the ABC or LTA writer,
// which write the model read instead of the host model.
enum class ExportWriter
{
    kGltf,
    kHostJson,
    kMs3d,
    kAssimp,
    kAbc,
    kLta,
};

struct ExportFormat
{
    std::string_view name; // also the file extension, without the dot
    ExportWriter writer;
    std::string_view assimpId;  // the export library's format id, for kAssimp
    std::string_view describe;  // one line for --help
    std::string_view companion; // the extension of a file written beside the output, if any
    // Whether the writer carries any name intact; the others are given plain names.
    bool anyName = false;
};

// What every writer takes besides the host model, the same for the static and the animated export.
struct ExportOptions
{
    // The name of the scene's root node in formats that have one: a file name (the input's), not
    // bytes of the model.
    std::string rootName = "model";
    bool recomputeNormals = false;
    // Texture names are written only when they name a file here (see TextureFileExists): the
    // output's folder.
    std::filesystem::path textureFolder;
    // The pictures of the materials: embedded in glTF, written beside an OBJ or .ms3d (see
    // PicturesBeside); the host JSON keeps the model as it is.
    MaterialPictures pictures{};
    // The animated export: only the animations of these names (bytes as in the file, or their
    // UTF-8 form), in the order named; all if none is named.
    std::vector<std::string> animations{};
};

std::span<const ExportFormat> ExportFormats();

// The format of a name such as "glb" or "GLB"; null for a name no format has.
const ExportFormat* FindExportFormat(std::string_view name);

// The format a path's extension names; null when it has none or an unknown one.
const ExportFormat* FormatOfPath(const std::string& path);

// The file written beside `output` in this format (the .bin of a .gltf); empty when there is none.
std::string CompanionPath(const std::string& output, const ExportFormat& format);

#endif
