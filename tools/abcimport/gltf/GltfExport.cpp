/*
 * Turns a host model into a glTF document in memory and writes it as a GLB or as glTF with a
 * companion buffer file. The build reserves the buffer, then adds the materials first, so that
 * host material indices serve unchanged as glTF indices, then a root node with one child per host
 * mesh. Scaling comes after the build and before the write, since it edits the finished document.
 * A model that fails the export check raises an exception in the build, which becomes a result
 * before any output is written.
 */
#include "tools/abcimport/gltf/GltfExport.h"

#include "tools/abcimport/gltf/GltfMeshWriter.h"
#include "tools/abcimport/gltf/GltfScale.h"
#include "tools/abcimport/gltf/GltfWriter.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/output/NameText.h"

namespace
{

// The picture's PNG as an image of the buffer, and a texture of it that repeats and filters
// linearly, with mipmaps, through the document's one sampler.
int EmbedPicture(gltf::Document& document, const ModelTexture& picture)
{
    // Only the first embedded picture adds the sampler; later ones reuse index 0.
    if (document.samplers.empty())
        document.samplers.emplace_back();
    const std::size_t begin = document.BeginView();
    document.Put(std::span<const std::uint8_t>(picture.png));
    gltf::Image& image = document.images.emplace_back();
    // Only the stem is kept: a picture at skins/body.tga is named after body.
    image.name = FileNameToUtf8(std::filesystem::path(picture.path).stem().string());
    image.bufferView = document.EndView(begin, gltf::BufferTarget::kNone);
    image.mimeType = "image/png";
    document.textures.push_back({0, static_cast<int>(document.images.size() - 1)});
    return static_cast<int>(document.textures.size() - 1);
}

gltf::Material MakeMaterial(const HostMaterial& host, const ModelTexture* picture,
                            gltf::Document& document, const std::filesystem::path& textureFolder)
{
    gltf::Material material;
    material.name = BytesToUtf8(host.name);
    material.baseColorFactor = host.diffuse;
    // The host's materials are not metals; glTF's default would show them dark.
    material.metallicFactor = 0;
    if (picture)
    {
        // The picture alone gives the colour, and the surface is opaque, glTF's default mode.
        material.baseColorFactor = {1, 1, 1, 1};
        material.baseColorTexture = EmbedPicture(document, *picture);
    }
    else if (TextureFileExists(host.diffuseTexture, textureFolder))
    {
        // The file is named, not embedded, and the host's diffuse colour stays as the base colour
        // factor, which glTF multiplies with the texture.
        document.images.emplace_back().uri =
            gltf::UriOfFileName(FileNameToUtf8(host.diffuseTexture));
        // A sampler of -1 is left out of the JSON; glTF then repeats the texture and leaves the
        // filtering to the viewer.
        document.textures.push_back({-1, static_cast<int>(document.images.size() - 1)});
        material.baseColorTexture = static_cast<int>(document.textures.size() - 1);
    }
    return material;
}

} // namespace

void AddGltfMaterials(gltf::Document& document, const HostModel& model,
                      const std::filesystem::path& textureFolder, const MaterialPictures& pictures)
{
    // There may be fewer pictures than materials; a material past their end has none. Each step
    // appends one material, so in a document that had none, host index m is also glTF index m.
    for (std::size_t m = 0; m < model.materials.size(); ++m)
        document.materials.push_back(MakeMaterial(model.materials[m],
                                                  m < pictures.size() ? pictures[m] : nullptr,
                                                  document, textureFolder));
}

std::size_t GltfPictureBytes(const MaterialPictures& pictures)
{
    std::size_t bytes = 0;
    // Three bytes is the most padding that four-byte alignment can need before a view.
    for (const ModelTexture* picture : pictures)
        bytes += picture ? picture->png.size() + 3 : 0;
    return bytes;
}

gltf::Document BuildGltfDocument(const HostModel& model, const ExportOptions& options,
                                 const GltfMoreMeshData& more)
{
    // Must come first, because AddGltfMesh expects a mesh that has passed this check.
    CheckExportable(model);
    gltf::Document document;
    std::size_t bytes = more.moreBytes + GltfPictureBytes(options.pictures);
    for (const HostMesh& mesh : model.meshes)
        bytes += GltfMeshBytes(mesh);
    document.ReserveBuffer(bytes);

    AddGltfMaterials(document, model, options.textureFolder, options.pictures);
    // The index the default material will take, handed out before that material exists: with 3
    // host materials it is 3. The material itself is appended after the loop, and only if a mesh
    // needs it.
    const int plain = static_cast<int>(document.materials.size());
    bool needsPlain = false;

    document.scene = 0;
    document.scenes.push_back({{}, {0}});
    gltf::Node& root = document.nodes.emplace_back();
    root.name = FileNameToUtf8(options.rootName);
    for (const HostMesh& host : model.meshes)
    {
        const bool bound = host.materialIndex >= 0 &&
                           static_cast<std::size_t>(host.materialIndex) < model.materials.size();
        // A mesh without triangles adds no primitive, so it does not call for the default
        // material.
        needsPlain |= !bound && !host.triangles.empty();
        gltf::Node node;
        node.name = BytesToUtf8(host.name);
        const int material = bound ? host.materialIndex : plain;
        // The root is the one node ahead of the meshes' nodes, so on the first pass the size is 1
        // and the index 0.
        const std::size_t index = document.nodes.size() - 1;
        node.mesh = more.addMesh ? more.addMesh(document, index, node.name, material)
                                 : AddGltfMesh(document, host, node.name, material,
                                               options.recomputeNormals);
        // The size before the push is the index the new node gets. The root is reached through
        // nodes[0] because growing the vector can invalidate the reference taken above.
        document.nodes[0].children.push_back(static_cast<int>(document.nodes.size()));
        document.nodes.push_back(std::move(node));
    }
    if (needsPlain)
    {
        gltf::Material& white = document.materials.emplace_back();
        white.name = "Default";
        white.metallicFactor = 0;
    }
    return document;
}

ExportResult WriteGltfDocument(const gltf::Document& document, const ExportFormat& format,
                               const std::string& path)
{
    // A format not named glb takes the glTF path. An empty reason means the write succeeded.
    const std::string reason = format.name == "glb"
                                   ? gltf::WriteGlb(document, path)
                                   : gltf::WriteGltf(document, path, CompanionPath(path, format));
    if (reason.empty())
        return {};
    return {ExportResult::kCannotWrite, "cannot write the output file: " + reason};
}

ExportResult ExportGltf(const HostModel& model, const std::string& path, const ExportFormat& format,
                        const ExportOptions& options)
{
    gltf::Document document;
    try
    {
        document = BuildGltfDocument(model, options);
    }
    catch (const CExportError& error)
    {
        return NotExportable(error, format);
    }
    if (options.scale != 1)
        gltf::ScaleDocument(document, options.scale);
    return WriteGltfDocument(document, format, path);
}
