// Exports read back by the export library's importer, an independent reader of each format: the
// same named meshes, counts and positions must come back.
#include "modellib/HostModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/TestFiles.h"
#include "tools/abcimport/output/NameText.h"
#include "tools/abcimport/run/ConvertOne.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{

// Sums up all the meshes that were read under one name. The vertex count is what the file stores
// after any joining, while the positions are unrolled through the faces, so the two differ when
// corners are shared.
struct ReadMesh
{
    std::size_t vertices = 0, triangles = 0;
    std::vector<aiVector3D> positions; // three per triangle, in triangle order
};

// The glTF writer joins corners that agree in position, normal and texture coordinates; OBJ keeps
// every corner.
std::size_t DistinctCorners(const HostMesh& mesh)
{
    // The set compares all eight numbers exactly, so corners count as one only when the floats are
    // equal. Two triangles that form a flat square with the same normals and texture coordinates
    // have 6 corners but give 4.
    std::set<std::array<float, 8>> corners;
    for (const HostTriangle& triangle : mesh.triangles)
    {
        for (int k = 0; k < 3; ++k)
        {
            // Positions and normals have index lists of their own in a triangle, so one vertex can
            // meet several normals and then counts once for each.
            const HostVertex& v = mesh.vertices[triangle.vertexIndices[k]];
            const auto& n = mesh.normals[triangle.normalIndices[k]];
            corners.insert({v.position[0], v.position[1], v.position[2], n[0], n[1], n[2],
                            v.texCoords[0], v.texCoords[1]});
        }
    }
    return corners.size();
}

// Meshes by name; the OBJ reader gives every mesh of a group the group's name.
std::map<std::string, ReadMesh> ReadBack(const std::string& path)
{
    // The importer owns the scene and frees it when this function returns, so everything needed is
    // copied into the map.
    Assimp::Importer importer;
    // No flags mean no post-processing: nothing is triangulated, joined or reordered, and the
    // counts are those of the file as its reader gives them.
    const aiScene* scene = importer.ReadFile(path, 0);
    // ASSERT_NE would not compile in a function that returns a value. The failure is recorded
    // here, and the empty map returned below makes the comparisons of the callers fail as well.
    EXPECT_NE(scene, nullptr) << importer.GetErrorString();
    std::map<std::string, ReadMesh> meshes;
    if (!scene)
        return meshes;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i)
    {
        const aiMesh* mesh = scene->mMeshes[i];
        // The first mesh of a name creates an entry with zero counts; later ones of the same name
        // add to it.
        ReadMesh& read = meshes[mesh->mName.C_Str()];
        read.vertices += mesh->mNumVertices;
        read.triangles += mesh->mNumFaces;
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
        {
            for (unsigned k = 0; k < mesh->mFaces[f].mNumIndices; ++k)
                read.positions.push_back(mesh->mVertices[mesh->mFaces[f].mIndices[k]]);
        }
    }
    return meshes;
}

// Within a few units in the last place of a float.
bool Close(float a, float b)
{
    // The tolerance grows with the larger value: near 100 it is 4 * 100 * 1.19e-7, about 4.8e-5.
    // The floor of 1e-30 keeps it above zero when both values are zero. A NaN on either side makes
    // the comparison false.
    const float scale = std::max({std::fabs(a), std::fabs(b), 1e-30f});
    return std::fabs(a - b) <= 4 * scale * std::numeric_limits<float>::epsilon();
}

class ExportReimportTest : public testing::TestWithParam<const char*>
{
};

// Takes the imported host model as the truth and looks up each of its meshes in what was read
// back, first by the counts and then corner by corner. This needs a reader that keeps both the
// mesh names and the order of the triangles.
TEST_P(ExportReimportTest, SampleMeshesComeBackByNameWithTheirPositions)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    // A view into the host, valid only as long as the host lives.
    const HostModel& model = msHost_View(host.get());
    const std::string path = CTempFolder(GetParam()) + "/sample." + GetParam();
    const ExportResult result = ExportModel(host.get(), path, *FindExportFormat(GetParam()), {});
    ASSERT_EQ(result.status, ExportResult::kWritten) << result.message;

    const auto meshes = ReadBack(path);
    std::size_t nonEmpty = 0;
    for (const HostMesh& mesh : model.meshes)
    {
        if (mesh.triangles.empty())
        {
            EXPECT_EQ(meshes.count(mesh.name), 0u) << mesh.name << " owns no triangle";
            continue;
        }
        ++nonEmpty;
        ASSERT_EQ(meshes.count(mesh.name), 1u) << mesh.name;
        const ReadMesh& read = meshes.at(mesh.name);
        EXPECT_EQ(read.triangles, mesh.triangles.size()) << mesh.name;
        // OBJ is expected to give three vertices for each triangle; the two glTF forms give one
        // for each distinct corner.
        const bool joins = std::string(GetParam()) != "obj";
        EXPECT_EQ(read.vertices, joins ? DistinctCorners(mesh) : mesh.triangles.size() * 3)
            << mesh.name;
        // This has to stop the test on a mismatch, because the loop below uses these positions to
        // index the triangles and a surplus would run past their end.
        ASSERT_EQ(read.positions.size(), mesh.triangles.size() * 3) << mesh.name;
        for (std::size_t corner = 0; corner < read.positions.size(); ++corner)
        {
            // Three positions belong to a triangle, so corner 7 is corner 1 of triangle 2.
            const HostTriangle& triangle = mesh.triangles[corner / 3];
            const auto& expected = mesh.vertices[triangle.vertexIndices[corner % 3]].position;
            const aiVector3D& got = read.positions[corner];
            EXPECT_TRUE(Close(got.x, expected[0]) && Close(got.y, expected[1]) &&
                        Close(got.z, expected[2]))
                << mesh.name << " corner " << corner << ": " << got.x << " " << got.y << " "
                << got.z;
        }
    }
    // Guards the loop above: a sample without triangles would pass it without comparing anything.
    // The check after it makes sure that no mesh came back that the model does not have.
    EXPECT_GT(nonEmpty, 0u);
    EXPECT_EQ(meshes.size(), nonEmpty);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportReimportTest, testing::Values("glb", "obj", "gltf"));

// The other formats, some of which merge meshes: every triangle must come back.
class OtherFormatTest : public testing::TestWithParam<const char*>
{
};

// Only the sum over all names is compared, since merged meshes make the names and the counts of
// each mesh useless here. A file that cannot be read gives an empty map and thus a sum of 0.
TEST_P(OtherFormatTest, ReadsBackWithEveryTriangle)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    const std::string path = CTempFolder(GetParam()) + "/sample." + GetParam();
    const ExportResult result = ExportModel(host.get(), path, *FindExportFormat(GetParam()), {});
    ASSERT_EQ(result.status, ExportResult::kWritten) << result.message;
    std::size_t triangles = 0;
    for (const auto& [name, mesh] : ReadBack(path))
        triangles += mesh.triangles;
    EXPECT_EQ(triangles, 344u);
}

INSTANTIATE_TEST_SUITE_P(Formats, OtherFormatTest,
                         testing::Values("dae", "fbx", "ply", "stl", "x3d"));

struct NameCase
{
    const char* format;
    const char* readName; // the name read back; null where the reader makes up names of its own
};

class OddNameTest : public testing::TestWithParam<NameCase>
{
};

// glTF escapes whatever a name holds; the other writers do not, and get plain names.
TEST_P(OddNameTest, ComesBackReadableInEveryFormat)
{
    HostModelPtr host = HostWithMaterial();
    // One triangle under a name that is hostile to text formats: markup characters, both quotes, a
    // tab, a backslash and a line break followed by "v 1 2 3", which an OBJ reader would take for
    // a vertex if it began a line. The byte E9 alone is not valid UTF-8.
    AddMesh(host.get(), "a<b&\"c'd e\tf\\\xE9\nv 1 2 3",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    const std::string path = CTempFolder("names") + "/odd." + GetParam().format;
    const ExportResult result =
        ExportModel(host.get(), path, *FindExportFormat(GetParam().format), {});
    ASSERT_EQ(result.status, ExportResult::kWritten) << result.message;
    const auto meshes = ReadBack(path);
    std::size_t triangles = 0;
    for (const auto& [name, mesh] : meshes)
        triangles += mesh.triangles;
    EXPECT_EQ(triangles, 1u) << "no line of the name was read as data";
    if (GetParam().readName)
    {
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes.begin()->first, GetParam().readName);
    }
}

// glTF gives the whole name back, with the byte E9 turned into its UTF-8 form C3 A9. For obj and
// fbx each awkward character becomes one underscore, so the neighbours & and " leave two in
// "b__c", while the accented letter is kept.
INSTANTIATE_TEST_SUITE_P(Formats, OddNameTest,
                         testing::Values(NameCase{"glb", "a<b&\"c'd e\tf\\\xC3\xA9\nv 1 2 3"},
                                         NameCase{"gltf", "a<b&\"c'd e\tf\\\xC3\xA9\nv 1 2 3"},
                                         NameCase{"obj", "a_b__c_d_e_f_\xC3\xA9_v_1_2_3"},
                                         NameCase{"fbx", "a_b__c_d_e_f_\xC3\xA9_v_1_2_3"},
                                         NameCase{"dae", nullptr}, NameCase{"x3d", nullptr},
                                         NameCase{"ply", nullptr}, NameCase{"stl", nullptr}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST(ModelExporter, PlaceholderTextureNeverBecomesAFileReference)
{
    HostModelPtr host = HostWithMaterial();
    AddMesh(host.get(), "tri",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    const std::string folder = CTempFolder("placeholder");
    for (const char* format : {"obj", "gltf"})
    {
        const std::string path = folder + "/tri." + format;
        ASSERT_EQ(ExportModel(host.get(), path, *FindExportFormat(format), {}).status,
                  ExportResult::kWritten);
        const std::string text =
            tooltest::ReadFile(format == std::string("obj") ? folder + "/tri.mtl" : path);
        // Finding the material's name first proves that the right text was read, without which the
        // absence checked next would mean nothing.
        EXPECT_NE(text.find("Texture"), std::string::npos) << "the material keeps its name";
        EXPECT_EQ(text.find("Load your texture here"), std::string::npos) << format;
    }
}

TEST(ModelExporter, MaterialComesBackWithItsNameAndDiffuseColour)
{
    HostModelPtr host = HostWithMaterial();
    AddMesh(host.get(), "tri",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    const std::string folder = CTempFolder("material");
    for (const char* format : {"glb", "obj"})
    {
        const std::string path = folder + "/tri." + format;
        ASSERT_EQ(ExportModel(host.get(), path, *FindExportFormat(format), {}).status,
                  ExportResult::kWritten);
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, 0);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, 1u);
        // The material is reached through the mesh, not taken as the first of the scene, because a
        // reader may add materials of its own.
        const aiMaterial* material = scene->mMaterials[scene->mMeshes[0]->mMaterialIndex];
        aiString name;
        material->Get(AI_MATKEY_NAME, name);
        EXPECT_STREQ(name.C_Str(), "Texture") << format;
        aiColor4D diffuse;
        ASSERT_EQ(material->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse), aiReturn_SUCCESS) << format;
        // HostWithMaterial's colour.
        EXPECT_FLOAT_EQ(diffuse.r, 1) << format;
        EXPECT_FLOAT_EQ(diffuse.g, 0.5f) << format;
        EXPECT_FLOAT_EQ(diffuse.b, 0.25f) << format;
    }
}

TEST(ModelExporter, ObjNumbersKeepNineSignificantDigits)
{
    HostModelPtr host = HostWithMaterial();
    // With the usual six digits this would be written as 0.123457, which reads back as another
    // float.
    const float x = 0.123456789f;
    AddMesh(host.get(), "tri",
            {{{x, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    const std::string path = CTempFolder("digits") + "/tri.obj";
    ASSERT_EQ(ExportModel(host.get(), path, *FindExportFormat("obj"), {}).status,
              ExportResult::kWritten);
    // 0.123456789f is 0.123456791043...; nine digits give back the same float.
    EXPECT_NE(tooltest::ReadFile(path).find("0.123456791"), std::string::npos);
}

TEST(ModelExporter, NonFiniteModelsAreRefusedExceptAsJson)
{
    HostModelPtr host = HostWithMaterial();
    const float nan = std::nanf("");
    AddMesh(host.get(), "good",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    // A single NaN in one normal is enough for a refusal. The sound mesh before it makes sure that
    // the message names the mesh at fault and not just the first.
    AddMesh(host.get(), "bad",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {nan, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    const std::string folder = CTempFolder("nonfinite");
    const ExportResult glb =
        ExportModel(host.get(), folder + "/m.glb", *FindExportFormat("glb"), {});
    EXPECT_EQ(glb.status, ExportResult::kModelNotExportable);
    EXPECT_NE(glb.message.find("\"bad\""), std::string::npos) << glb.message;
    // A refusal must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder + "/m.glb"));
    EXPECT_EQ(ExportModel(host.get(), folder + "/m.json", *FindExportFormat("json"), {}).status,
              ExportResult::kWritten);
}

TEST(ModelExporter, AFolderInThePlaceOfTheOutputIsReportedAndKept)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    const std::string folder = CTempFolder("folder-output") + "/sample.glb";
    // The folder takes the very name the export wants to write, so the output cannot be put in its
    // place.
    std::filesystem::create_directory(folder);
    const ExportResult result = ExportModel(host.get(), folder, *FindExportFormat("glb"), {});
    EXPECT_EQ(result.status, ExportResult::kCannotWrite);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Every write into a full device fails, but the file opens; several of the library's writers
// ignore what their writes return.
class FullDiskTest : public testing::TestWithParam<const char*>
{
};

TEST_P(FullDiskTest, AFailedWriteIsReported)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    const std::filesystem::path link =
        std::filesystem::path(CTempFolder("full-disk")) / (std::string("m.") + GetParam());
    // Making a symlink fails when the name is taken, so one left by an earlier run goes first. The
    // removal acts on the link and not on the device behind it.
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/full", link);
    const ExportResult result =
        ExportModel(host.get(), link.string(), *FindExportFormat(GetParam()), {});
    EXPECT_EQ(result.status, ExportResult::kCannotWrite);
    // symlink_status looks at the link itself, where status would follow it to the device. The
    // failed export must neither delete the link nor put a file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDiskTest,
                         testing::Values("glb", "gltf", "obj", "dae", "fbx", "ply", "stl", "x3d"));

// The buffer's URI as a reader resolves it: percent escapes decoded, and nothing after '#' or '?'.
std::string ResolvedUri(const std::string& gltf)
{
    // Takes the first URI in the text. The key with its colon, space and opening quote is 8
    // characters long, so the value begins at key + 8 and runs to the next quote.
    const std::size_t key = gltf.find("\"uri\": \"");
    const std::size_t start = key + 8, end = gltf.find('"', start);
    const std::string uri = gltf.substr(start, end - start);
    std::string path;
    for (std::size_t i = 0; i < uri.size() && uri[i] != '#' && uri[i] != '?'; ++i)
    {
        // An escape is decoded only if two more characters follow. "pct%2541.bin" gives
        // "pct%41.bin", because the decoded percent sign is not looked at again; an unescaped
        // "pct%41.bin" would give "pctA.bin" and so miss its file.
        if (uri[i] == '%' && i + 2 < uri.size())
        {
            path += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            path += uri[i];
    }
    return path;
}

TEST(ModelExporter, TheGltfBufferUriNamesItsFileWhateverTheName)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    const std::string folder = CTempFolder("buffer-uri");
    // Each name breaks a different shortcut: a space, a backslash, the two characters that end a
    // path in a URI, something that looks like an escape, a letter of two UTF-8 bytes, and a byte
    // that is not UTF-8 at all.
    for (const std::string name :
         {"a b", "back\\slash", "hash#x", "ask?x", "pct%41", "\xC3\xA9", "byte\xFF"})
    {
        const std::string path = folder + "/" + name + ".gltf";
        ASSERT_EQ(ExportModel(host.get(), path, *FindExportFormat("gltf"), {}).status,
                  ExportResult::kWritten)
            << name;
        const std::string text = tooltest::ReadFile(path);
        // The conversion is expected to leave valid UTF-8 as it is, so an unchanged text shows
        // that the raw byte FF did not get into the JSON.
        EXPECT_EQ(FileNameToUtf8(text), text) << name << ": JSON is UTF-8";
        EXPECT_EQ(ResolvedUri(text), name + ".bin");
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name + ".bin")) << name;
    }
}

TEST(ModelExporter, GlbWithoutTrianglesHoldsOnlyItsJsonChunk)
{
    HostModelPtr host = HostWithMaterial();
    // The mesh gets a name but no vertices or triangles, so there is no geometry to put into a
    // buffer.
    msMesh_SetName(msModel_GetMeshAt(host.get(), msModel_AddMesh(host.get())), "bare");
    const std::string path = CTempFolder("empty") + "/bare.glb";
    ASSERT_EQ(ExportModel(host.get(), path, *FindExportFormat("glb"), {}).status,
              ExportResult::kWritten);
    const std::string bytes = tooltest::ReadFile(path);
    // A GLB begins with a header of 12 bytes and the 8-byte head of its first chunk; the reads
    // below need these 20 bytes.
    ASSERT_GE(bytes.size(), 20u);
    // Copies the bytes instead of casting the pointer, which keeps clear of alignment and aliasing
    // rules. GLB numbers are little-endian, so this reads them correctly on a little-endian
    // machine.
    auto u32 = [&](std::size_t at)
    {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 4), "glTF");
    EXPECT_EQ(u32(4), 2u);
    EXPECT_EQ(u32(8), bytes.size());
    // Offset 12 holds the length of the JSON chunk. Had a binary chunk followed, the length would
    // be smaller than the file less its 20 bytes.
    EXPECT_EQ(u32(12), bytes.size() - 20) << "one chunk, the JSON, fills the rest";
    // Chunks are padded to a multiple of four bytes, and the length includes the padding.
    EXPECT_EQ(u32(12) % 4, 0u);
    EXPECT_EQ(bytes.substr(16, 4), "JSON");
    const std::string json = bytes.substr(20);
    EXPECT_NE(json.find("\"name\": \"bare\""), std::string::npos) << json;
    EXPECT_EQ(json.find("buffers"), std::string::npos) << json;
}

TEST(ModelExporter, UnwritableFolderIsReported)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    for (const char* format : {"glb", "json"})
    {
        // The folder does not exist at all, so the write fails whatever rights the user running
        // the tests has, which a read-only folder would not ensure.
        const ExportResult result =
            ExportModel(host.get(), "/nonexistent-folder/x." + std::string(format),
                        *FindExportFormat(format), {});
        EXPECT_EQ(result.status, ExportResult::kCannotWrite) << format;
    }
}

} // namespace
