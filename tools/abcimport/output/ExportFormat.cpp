/*
 * Holds the table of formats that can be written and answers look-ups in it by name or by a path's
 * extension. A path is reduced to its extension and then goes through the same search as a name,
 * so both ignore case alike. The results point into the constant table, so they stay valid for the
 * whole run and callers need not copy them.
 */
#include "tools/abcimport/output/ExportFormat.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace
{

// Only formats that hold named meshes with normals and texture coordinates, in files a user can
// open elsewhere; the export library's own dump formats are left out.
constexpr std::array kFormats = {
    ExportFormat{"glb", ExportWriter::kGltf, "glb2", "glTF 2.0, binary: one file", "", true},
    ExportFormat{"gltf", ExportWriter::kGltf, "gltf2",
                 "glTF 2.0, text, with its buffer in a .bin beside it", "bin", true},
    ExportFormat{"obj", ExportWriter::kAssimp, "obj",
                 "Wavefront OBJ, with its materials in a .mtl beside it", "mtl"},
    ExportFormat{"json", ExportWriter::kHostJson, "",
                 "the host model as JSON, exactly as the import left it", "", true},
    ExportFormat{"ms3d", ExportWriter::kMs3d, "",
                 "MilkShape 3D's own file (version 4), with the joints of --joints", ""},
    ExportFormat{"dae", ExportWriter::kAssimp, "collada", "COLLADA", ""},
    // The library's binary FBX cannot be read back even by its own reader; its text FBX can.
    ExportFormat{"fbx", ExportWriter::kAssimp, "fbxa", "Autodesk FBX, text", ""},
    ExportFormat{"ply", ExportWriter::kAssimp, "plyb", "Stanford PLY, binary: all meshes in one",
                 ""},
    ExportFormat{"stl", ExportWriter::kAssimp, "stlb",
                 "STL, binary: positions and face normals only", ""},
    ExportFormat{"x3d", ExportWriter::kAssimp, "x3d", "Extensible 3D", ""},
    ExportFormat{"abc", ExportWriter::kAbc, "", "LithTech ABC: the model as read, saved again", "",
                 true},
    ExportFormat{"lta", ExportWriter::kLta, "",
                 "LithTech LTA text: the model as read (versions 9 to 12)", "", true},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds only A to Z, whatever the locale; other bytes must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::span<const ExportFormat> ExportFormats()
{
    return kFormats;
}

const ExportFormat* FindExportFormat(std::string_view name)
{
    // No two entries share a name, so the order of the table does not affect the result.
    for (const ExportFormat& format : kFormats)
    {
        if (EqualsIgnoringCase(format.name, name))
            return &format;
    }
    return nullptr;
}

const ExportFormat* FormatOfPath(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    // The extension comes with its dot: "model.GLB" gives ".GLB" and is looked up as "GLB".
    // "model" gives nothing and "model." only the dot, so both are turned away before the dot is
    // cut off.
    if (extension.size() < 2)
        return nullptr;
    return FindExportFormat(std::string_view(extension).substr(1));
}

std::string CompanionPath(const std::string& output, const ExportFormat& format)
{
    if (format.companion.empty())
        return {};
    // Only the last extension is replaced, and the dot is supplied by the call: "out/a.b.gltf"
    // with the companion "bin" becomes "out/a.b.bin".
    return std::filesystem::path(output).replace_extension(std::string(format.companion)).string();
}
