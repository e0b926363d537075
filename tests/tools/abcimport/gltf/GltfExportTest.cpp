// The static glTF document: one node per host mesh under the input's root, corners joined into
// vertices, materials with their colour and only real texture files referenced.
#include "tools/abcimport/gltf/GltfExport.h"
#include "tests/support/HostFixtures.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/run/ConvertOne.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace
{

// Two triangles over one square: the diagonal's corners agree, one of them at -0 against +0.
const std::vector<FixtureCorner> kSquare = {
    {{0, 0, 0}, {0, 0, 1}, {0, 0}}, {{1, 0, 0}, {0, 0, 1}, {1, 0}},
    {{1, 1, 0}, {0, 0, 1}, {1, 1}}, {{-0.0f, 0, 0}, {0, 0, 1}, {0, 0}},
    {{1, 1, 0}, {0, 0, 1}, {1, 1}}, {{0, 1, 0}, {0, 0, 1}, {0, 1}},
};

// Reads a primitive's indices back out of the document's buffer, so that a test compares the
// stored bytes. It copies from the start of the accessor's buffer view, and the primitive must
// have an index accessor.
std::vector<std::uint16_t> Indices(const gltf::Document& document, const gltf::Primitive& p)
{
    const gltf::Accessor& accessor = document.accessors[p.indices];
    // The copy below takes two bytes per index, so any other component type would give wrong
    // numbers.
    EXPECT_EQ(accessor.componentType, gltf::ComponentType::kUnsignedShort);
    std::vector<std::uint16_t> indices(accessor.count);
    std::memcpy(indices.data(),
                document.buffer.data() + document.bufferViews[accessor.bufferView].byteOffset,
                indices.size() * sizeof(std::uint16_t));
    return indices;
}

TEST(GltfExport, CornersThatAgreeShareAVertex)
{
    HostModelPtr host = HostWithMaterial();
    AddMesh(host.get(), "square", kSquare);
    const gltf::Document document = BuildGltfDocument(msHost_View(host.get()), {});
    ASSERT_EQ(document.meshes.size(), 1u);
    const gltf::Primitive& primitive = document.meshes[0].primitives[0];
    // Corners 0 to 2 make vertices 0 to 2. Corner 3 is at -0 and must still match vertex 0, corner
    // 4 matches vertex 2, and corner 5 is new: six corners, four vertices. A comparison by bytes
    // would split corner 3 off.
    EXPECT_EQ(Indices(document, primitive), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    const gltf::Accessor& positions = document.accessors[primitive.attributes[0].accessor];
    EXPECT_EQ(primitive.attributes[0].semantic, "POSITION");
    EXPECT_EQ(positions.count, 4u);
    EXPECT_EQ(positions.min, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(positions.max, (std::vector<float>{1, 1, 0}));
}

TEST(GltfExport, NodesFollowTheHostMeshesUnderTheInputsRoot)
{
    HostModelPtr host = HostWithMaterial();
    msMesh_SetName(msModel_GetMeshAt(host.get(), msModel_AddMesh(host.get())), "empty \xE9");
    AddMesh(host.get(), "unbound", kSquare);
    // The host has a single material, so index 7 points at nothing and the export has to supply
    // one.
    msMesh_SetMaterialIndex(msModel_GetMeshAt(host.get(), 1), 7);
    const gltf::Document document =
        BuildGltfDocument(msHost_View(host.get()), {"m\xC3\xA8re.abc", false, {}});
    ASSERT_EQ(document.nodes.size(), 3u);
    EXPECT_EQ(document.nodes[0].name, "m\xC3\xA8re.abc") << "a UTF-8 file name is kept";
    // Node 0 is the root, so host mesh i becomes node i + 1.
    EXPECT_EQ(document.nodes[0].children, (std::vector<int>{1, 2}));
    EXPECT_EQ(document.nodes[1].name, "empty \xC3\xA9") << "each byte of a name is a character";
    EXPECT_EQ(document.nodes[1].mesh, -1) << "no triangle, no mesh";
    // Meshes are numbered without the empty one, so the second host mesh is mesh 0.
    EXPECT_EQ(document.nodes[2].mesh, 0);
    ASSERT_EQ(document.materials.size(), 2u);
    EXPECT_EQ(document.materials[0].name, "Texture");
    EXPECT_EQ(document.materials[0].baseColorFactor, (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(document.materials[0].baseColorTexture, -1) << "the placeholder names no file";
    EXPECT_EQ(document.materials[1].name, "Default") << "for the mesh of a missing material";
    // The added material goes after the host's own, which keeps the host's material numbers valid.
    EXPECT_EQ(document.meshes[0].primitives[0].material, 1);
}

TEST(GltfExport, ATextureFileBesideTheOutputIsReferenced)
{
    const std::string folder = CTempFolder("texture");
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the document is built.
    std::ofstream(folder + "/skin 1.png") << "png";
    HostModelPtr host = HostWithMaterial();
    msMaterial_SetDiffuseTexture(msModel_GetMaterialAt(host.get(), 0), "skin 1.png");
    AddMesh(host.get(), "square", kSquare);
    const gltf::Document document =
        BuildGltfDocument(msHost_View(host.get()), {"model", false, folder});
    ASSERT_EQ(document.materials[0].baseColorTexture, 0);
    ASSERT_EQ(document.images.size(), 1u);
    // The material names a texture, the texture names an image, and the image holds the name as it
    // was given, with its space.
    EXPECT_EQ(document.images[document.textures[0].source].uri, "skin 1.png");
}

TEST(GltfExport, AFailedWriteNamesItsReason)
{
    HostModelPtr host = HostWithMaterial();
    AddMesh(host.get(), "square", kSquare);
    // The write fails because the folder in the path does not exist; the system's text for that
    // error must reach the message after the fixed prefix.
    const ExportResult result =
        ExportModel(host.get(), "/nonexistent-folder/x.glb", *FindExportFormat("glb"), {});
    EXPECT_EQ(result.status, ExportResult::kCannotWrite);
    EXPECT_EQ(result.message, "cannot write the output file: No such file or directory");
}

} // namespace
