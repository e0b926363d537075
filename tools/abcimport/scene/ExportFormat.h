// The formats abcimport writes, each chosen by its file extension or by its name after --format.
#ifndef VORNICK_TOOLS_ABCIMPORT_SCENE_EXPORTFORMAT_H
#define VORNICK_TOOLS_ABCIMPORT_SCENE_EXPORTFORMAT_H

#include <span>
#include <string>
#include <string_view>

struct ExportFormat
{
    std::string_view name;      // also the file extension, without the dot
    std::string_view assimpId;  // the export library's format id; empty for the host JSON
    std::string_view describe;  // one line for --help
    std::string_view companion; // the extension of a file written beside the output, if any
    // Whether the writer carries any name intact; the others are given plain names.
    bool anyName = false;
};

std::span<const ExportFormat> ExportFormats();

// The format of a name such as "glb" or "GLB"; null for a name no format has.
const ExportFormat* FindExportFormat(std::string_view name);

// The format a path's extension names; null when it has none or an unknown one.
const ExportFormat* FormatOfPath(const std::string& path);

// glb and gltf, which our own writer writes; the other formats go through the export library.
bool IsGltf(const ExportFormat& format);

// The file written beside `output` in this format (the .bin of a .gltf); empty when there is none.
std::string CompanionPath(const std::string& output, const ExportFormat& format);

#endif
