/*
 * Tests whether a host model can be written at all, and words the refusal when it cannot. The
 * checks stop at the first bad value by throwing CExportError with the mesh or joint named, and
 * NotExportable turns that error into a result for the chosen format. Joints have a check of their
 * own, so a caller can ask for it only where the format carries them.
 */
#include "tools/abcimport/output/ExportResult.h"

#include "abc/AbcMessageText.h"

#include <cmath>
#include <span>
#include <system_error>

ExportResult NotExportable(const CExportError& error, const ExportFormat& format)
{
    return {ExportResult::kModelNotExportable,
            std::string(error.what()) + "; " + std::string(format.name) +
                " cannot hold it (write .json to keep it as it is)"};
}

namespace
{

bool Finite(std::span<const float> values)
{
    // NaN and both infinities fail.
    for (const float v : values)
    {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

void CheckMesh(const HostMesh& mesh)
{
    // Names are raw bytes, so they are escaped before they go into a message.
    const std::string where = "the mesh \"" + EscapedBytes(mesh.name) + "\"";
    for (const HostVertex& vertex : mesh.vertices)
    {
        if (!Finite(vertex.position))
            throw CExportError(where + " holds a vertex position that is not a finite number");
        if (!Finite(vertex.texCoords))
            throw CExportError(where + " holds a texture coordinate that is not a finite number");
    }
    for (const auto& normal : mesh.normals)
    {
        if (!Finite(normal))
            throw CExportError(where + " holds a normal that is not a finite number");
    }
    for (const HostTriangle& triangle : mesh.triangles)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            // Indices count from zero: with 3 vertices, 0 to 2 pass and 3 is refused. A mesh
            // without normals fails at its first triangle.
            if (triangle.vertexIndices[corner] >= mesh.vertices.size() ||
                triangle.normalIndices[corner] >= mesh.normals.size())
                throw CExportError(where + " holds a triangle whose corner names a missing vertex");
        }
    }
}

} // namespace

void CheckExportable(const HostModel& model)
{
    for (const HostMesh& mesh : model.meshes)
        CheckMesh(mesh);
}

void CheckJointsFinite(const HostModel& model)
{
    for (const HostBone& bone : model.bones)
    {
        bool finite = Finite(bone.position) && Finite(bone.rotation);
        // One flag gathers the rest and both key lists, frame numbers included, so a joint is
        // reported once whichever value is bad.
        for (const auto* keys : {&bone.positionKeys, &bone.rotationKeys})
            for (const HostKey& key : *keys)
                finite = finite && std::isfinite(key.frame) && Finite(key.value);
        if (!finite)
            throw CExportError("the joint \"" + EscapedBytes(bone.name) +
                               "\" holds a rest or key that is not a finite number");
    }
}

bool TextureFileExists(const std::string& name, const std::filesystem::path& folder)
{
    if (name.empty())
        return false;
    std::error_code error;
    const std::filesystem::path path(name);
    // A relative name is looked up under `folder`: "skin.tga" in "out" means "out/skin.tga". With
    // the error code passed, a path that cannot be examined counts as missing and does not throw.
    // A directory does not count.
    return std::filesystem::is_regular_file(path.is_absolute() ? path : folder / path, error);
}
