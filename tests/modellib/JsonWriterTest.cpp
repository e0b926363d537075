// The JSON bytes of a host model: layout, float rules, name escaping, and writing to a file.
#include "modellib/HostModel.h"
#include "modellib/msHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>

namespace
{

// Lets the host library free the model it created, also when a failed ASSERT leaves the test
// early.
struct ModelDeleter
{
    void operator()(msModel* model) const { msHost_FreeModel(model); }
};
using ModelPtr = std::unique_ptr<msModel, ModelDeleter>;

// One mesh holding one vertex at (x, 0, 0) and nothing else.
std::string JsonOfVertexAt(float x)
{
    ModelPtr model(msHost_CreateModel());
    // Adding returns an index, and the pointer is then fetched by that index; materials, vertices,
    // triangles and bones follow the same pattern below.
    msMesh* mesh = msModel_GetMeshAt(model.get(), msModel_AddMesh(model.get()));
    float position[3] = {x, 0.0f, 0.0f};
    msVertex_SetVertex(msMesh_GetVertexAt(mesh, msMesh_AddVertex(mesh)), position);
    return msHost_JsonText(model.get());
}

// The name is passed as a C string, so it ends at its first zero byte. Everything else in the mesh
// keeps the values of a new one.
std::string JsonOfMeshNamed(const char* name)
{
    ModelPtr model(msHost_CreateModel());
    msMesh_SetName(msModel_GetMeshAt(model.get(), msModel_AddMesh(model.get())), name);
    return msHost_JsonText(model.get());
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode, so that line ends are compared as the bytes written and not translated on the
    // way in.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JsonWriterTest, EmptyModel)
{
    // Both lists are written even when empty; the parts that belong to joints and keys are absent.
    ModelPtr model(msHost_CreateModel());
    EXPECT_EQ(msHost_JsonText(model.get()), "{\"materials\":[],\"meshes\":[]}\n");
}

// The model an import of one triangle leaves behind, with a second, empty mesh.
TEST(JsonWriterTest, SmallModelHasTheDocumentedLayout)
{
    ModelPtr model(msHost_CreateModel());
    msMaterial* material = msModel_GetMaterialAt(model.get(), msModel_AddMaterial(model.get()));
    float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    msMaterial_SetName(material, "Texture");
    msMaterial_SetDiffuse(material, white);
    msMaterial_SetDiffuseTexture(material, "Load your texture here");

    msMesh* mesh = msModel_GetMeshAt(model.get(), msModel_AddMesh(model.get()));
    msMesh_SetName(mesh, "root");
    msMesh_SetFlags(mesh, 0);
    msMesh_SetMaterialIndex(mesh, 0);
    // These values are exact in binary, so their shortest text is the one typed here. The negative
    // zeros check that the sign survives as "-0.0".
    const float positions[3][3] = {{-1.0f, 2.0f, -3.0f}, {-0.0f, 0.0f, -0.0f}, {0.5f, 1.5f, 2.5f}};
    msWord vertexIndices[3];
    for (int corner = 0; corner < 3; ++corner)
    {
        const int index = msMesh_AddVertex(mesh);
        msVertex* vertex = msMesh_GetVertexAt(mesh, index);
        float position[3] = {positions[corner][0], positions[corner][1], positions[corner][2]};
        float uv[2] = {0.25f, 0.75f};
        msVertex_SetFlags(vertex, 0);
        msVertex_SetVertex(vertex, position);
        msVertex_SetBoneIndex(vertex, -1);
        msVertex_SetTexCoords(vertex, uv);
        // Keeps the index the mesh gave out, which the triangle refers to further down; in this
        // new mesh they are 0, 1 and 2.
        vertexIndices[corner] = static_cast<msWord>(index);
    }
    msWord normalIndices[3];
    for (int corner = 0; corner < 3; ++corner)
    {
        const int index = msMesh_AddVertexNormal(mesh);
        // The same normal is added three times and must stay three entries, since the triangle
        // refers to 0, 1 and 2. 0.9921875 is 127/128, exact in binary.
        float normal[3] = {0.9921875f, -1.0f, 0.0f};
        msMesh_SetVertexNormalAt(mesh, index, normal);
        normalIndices[corner] = static_cast<msWord>(index);
    }
    msTriangle* triangle = msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh));
    msTriangle_SetVertexIndices(triangle, vertexIndices);
    msTriangle_SetNormalIndices(triangle, normalIndices);

    // Nothing is added to this mesh, so its three lists must appear as empty arrays instead of
    // being left out.
    msMesh* child = msModel_GetMeshAt(model.get(), msModel_AddMesh(model.get()));
    msMesh_SetName(child, "child");
    msMesh_SetFlags(child, 200);
    msMesh_SetMaterialIndex(child, -1);

    const std::string vertexTail = "\"texCoords\":[0.25,0.75],\"boneIndex\":-1}";
    const std::string normal = "[0.9921875,-1.0,0.0]";
    // The whole text is compared, so the order of the keys, the lack of blanks and the single line
    // break at the end are all fixed by this test.
    const std::string expected =
        "{\"materials\":[{\"name\":\"Texture\",\"diffuse\":[1.0,1.0,1.0,1.0],"
        "\"diffuseTexture\":\"Load your texture here\"}],"
        "\"meshes\":[{\"name\":\"root\",\"flags\":0,\"materialIndex\":0,\"vertices\":["
        "{\"flags\":0,\"position\":[-1.0,2.0,-3.0]," +
        vertexTail + ",{\"flags\":0,\"position\":[-0.0,0.0,-0.0]," + vertexTail +
        ",{\"flags\":0,\"position\":[0.5,1.5,2.5]," + vertexTail + "],\"normals\":[" + normal +
        "," + normal + "," + normal +
        "],\"triangles\":[{\"vertexIndices\":[0,1,2],\"normalIndices\":[0,1,2]}]},"
        "{\"name\":\"child\",\"flags\":200,\"materialIndex\":-1,\"vertices\":[],\"normals\":[],"
        "\"triangles\":[]}]}\n";
    EXPECT_EQ(msHost_JsonText(model.get()), expected);
}

TEST(JsonWriterTest, BoneIndexAndWordIndicesKeepTheirRange)
{
    ModelPtr model(msHost_CreateModel());
    msMesh* mesh = msModel_GetMeshAt(model.get(), msModel_AddMesh(model.get()));
    // -128 is the lowest value of a signed byte, and it must be written as a negative number.
    msVertex_SetBoneIndex(msMesh_GetVertexAt(mesh, msMesh_AddVertex(mesh)),
                          static_cast<char>(-128));
    // All three lie above 32767. Read as signed 16-bit numbers they would come out as -1, -32768
    // and -16385. The mesh has just one vertex, so this also shows that indices are written
    // without a check against the vertex count.
    msWord indices[3] = {65535, 32768, 49151};
    msTriangle_SetVertexIndices(msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh)), indices);
    const std::string json = msHost_JsonText(model.get());
    // The closing brace is part of the text searched for, so extra digits after -128 would not
    // match.
    EXPECT_NE(json.find("\"boneIndex\":-128}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"vertexIndices\":[65535,32768,49151]"), std::string::npos) << json;
}

struct FloatCase
{
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* label;
    float value;
    const char* text;
};

class JsonFloatTest : public ::testing::TestWithParam<FloatCase>
{
};

// Shortest round-trip digits, ".0" added when they look like an integer, null for non-finite.
INSTANTIATE_TEST_SUITE_P(
    Floats, JsonFloatTest,
    ::testing::Values(FloatCase{"NegativeZero", -0.0f, "-0.0"}, FloatCase{"Zero", 0.0f, "0.0"},
                      FloatCase{"Two", 2.0f, "2.0"}, FloatCase{"MinusOne", -1.0f, "-1.0"},
                      FloatCase{"NormalByte", 0.9921875f, "0.9921875"},
                      FloatCase{"Tenth", 0.1f, "0.1"}, FloatCase{"Huge", 1e20f, "1e+20"},
                      FloatCase{"Tiny", 1.5e-7f, "1.5e-07"},
                      // 123456789 is stored as 123456792; "123456790" reads back to it as
                      // well, but of the two nine-character forms the nearer one is written.
                      FloatCase{"LargeInteger", 123456789.0f, "123456792.0"},
                      FloatCase{"NaN", std::numeric_limits<float>::quiet_NaN(), "null"},
                      FloatCase{"Infinity", std::numeric_limits<float>::infinity(), "null"},
                      FloatCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), "null"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_P(JsonFloatTest, IsWrittenByTheFloatRules)
{
    // Everything around the tested number is what a new mesh and vertex hold: an empty name,
    // material -1, zero texture coordinates and bone -1. A change to those defaults fails every
    // case here.
    const std::string expected = std::string("{\"materials\":[],\"meshes\":[{\"name\":\"\","
                                             "\"flags\":0,\"materialIndex\":-1,\"vertices\":["
                                             "{\"flags\":0,\"position\":[") +
                                 GetParam().text +
                                 ",0.0,0.0],\"texCoords\":[0.0,0.0],\"boneIndex\":-1}],"
                                 "\"normals\":[],\"triangles\":[]}]}\n";
    EXPECT_EQ(JsonOfVertexAt(GetParam().value), expected);
}

struct NameCase
{
    const char* label;
    const char* name;
    // The expected text includes the surrounding quotes, as it is inserted into the JSON without
    // any.
    const char* json;
};

class JsonNameTest : public ::testing::TestWithParam<NameCase>
{
};

INSTANTIATE_TEST_SUITE_P(
    Names, JsonNameTest,
    ::testing::Values(NameCase{"Plain", "plain name", "\"plain name\""},
                      NameCase{"Quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
                      NameCase{"Backslash", "back\\slash", "\"back\\\\slash\""},
                      NameCase{"ControlByte", "a\x01z", "\"a\\u0001z\""},
                      NameCase{"TabAndNewline", "tab\tnew\n", "\"tab\\u0009new\\u000a\""},
                      NameCase{"HighByte", "caf\xE9", "\"caf\\u00e9\""},
                      NameCase{"Delete", "del\x7F~", "\"del\\u007f~\""},
                      NameCase{"CutAtZero", "cut\0after", "\"cut\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_P(JsonNameTest, IsEscapedByteForByte)
{
    const std::string expected = std::string("{\"materials\":[],\"meshes\":[{\"name\":") +
                                 GetParam().json +
                                 ",\"flags\":0,\"materialIndex\":-1,\"vertices\":[],"
                                 "\"normals\":[],\"triangles\":[]}]}\n";
    EXPECT_EQ(JsonOfMeshNamed(GetParam().name), expected);
}

TEST(JsonWriterTest, WriteJsonPutsTheSameBytesInTheFile)
{
    ModelPtr model(msHost_CreateModel());
    // A byte above 7F in the name makes the comparison cover the escaping in the file as well.
    msMaterial_SetName(msModel_GetMaterialAt(model.get(), msModel_AddMaterial(model.get())),
                       "caf\xE9");
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "modellib_write.json";

    // 1 means written, 0 means failed. It is an ASSERT because reading the file back makes no
    // sense if the write failed.
    ASSERT_EQ(msHost_WriteJson(model.get(), path.string().c_str()), 1);
    EXPECT_EQ(ReadFile(path), msHost_JsonText(model.get()));
    std::filesystem::remove(path);
}

TEST(JsonWriterTest, WriteJsonFailsOnAPathThatCannotBeCreated)
{
    ModelPtr model(msHost_CreateModel());
    // The folder in the middle doesn't exist, and the write must fail instead of creating it.
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "modellib_no_such_folder" / "model.json";

    EXPECT_EQ(msHost_WriteJson(model.get(), path.string().c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A null path or a null model must give 0 like any other failure, not a crash.
    EXPECT_EQ(msHost_WriteJson(model.get(), nullptr), 0);
    EXPECT_EQ(msHost_WriteJson(nullptr, path.string().c_str()), 0);
}

#ifndef _WIN32
TEST(JsonWriterTest, FailedWriteLeavesALinkNamedAsTheOutputInPlace)
{
    // Writing through the link to a full device fails after the file opened.
    const std::filesystem::path link =
        std::filesystem::path(::testing::TempDir()) / "modellib_full.json";
    // create_symlink throws if the name is already there, so a link left by an earlier run has to
    // go first.
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/full", link);
    ModelPtr model(msHost_CreateModel());

    // /dev/full can be opened but refuses the data with a "no space" error. Output this short may
    // sit in a buffer until it is flushed or closed, so an error that appears that late must still
    // give 0.
    EXPECT_EQ(msHost_WriteJson(model.get(), link.string().c_str()), 0);
    // symlink_status looks at the link itself, where status would follow it to the device.
    // Clearing up after the failed write by deleting the output name would remove the link and
    // fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    std::filesystem::remove(link);
}
#endif

} // namespace

// A model with joints adds its bones, the keyframer and the comment after the meshes, and each
// vertex's extension; msModel_Destroy takes it back to the JSON of a model without.
TEST(JsonWriterTest, JointsKeysCommentAndExtendedVertices)
{
    ModelPtr model(msHost_CreateModel());
    msMesh* mesh = msModel_GetMeshAt(model.get(), msModel_AddMesh(model.get()));
    msVertex* vertex = msMesh_GetVertexAt(mesh, msMesh_AddVertex(mesh));
    msVertex_SetBoneIndex(vertex, 1);
    msVertexEx* ex = msMesh_GetVertexExAt(mesh, 0);
    // Fills slot 0 only; slots 1 and 2 keep -1, as the expected "boneIndices" show.
    msVertexEx_SetBoneIndices(ex, 0, 0);
    msVertexEx_SetBoneWeights(ex, 0, 75);
    msVertexEx_SetBoneWeights(ex, 1, 25);
    // The mesh has one vertex, so index 1 is already past the end and gives null.
    EXPECT_EQ(msMesh_GetVertexExAt(mesh, 1), nullptr);
    // There are three weight slots, 0 to 2. Slot 3 is refused with -1 and must leave the weights
    // 75, 25 and 0 as they are.
    EXPECT_EQ(msVertexEx_SetBoneWeights(ex, 3, 1), -1);
    msBone* bone = msModel_GetBoneAt(model.get(), msModel_AddBone(model.get()));
    msBone_SetName(bone, "arm");
    msBone_SetParentName(bone, "root");
    float position[3] = {1, 2, 3};
    float rotation[3] = {0, 0.5f, 0};
    msBone_SetPosition(bone, position);
    msBone_SetRotation(bone, rotation);
    // Returns the index of the new key. Position and rotation keys are counted apart, so the first
    // of each is 0.
    EXPECT_EQ(msBone_AddPositionKey(bone, 2.5f, position), 0);
    // The frame of a key is a float: the 1 given here is written as "1.0", while the model's
    // current frame below is written as a plain 1.
    EXPECT_EQ(msBone_AddRotationKey(bone, 1, rotation), 0);
    msModel_SetTotalFrames(model.get(), 3);
    msModel_SetFrame(model.get(), 1);
    msModel_SetComment(model.get(), "1-3 walk\r\n");

    const std::string expected =
        "{\"materials\":[],\"meshes\":[{\"name\":\"\",\"flags\":0,\"materialIndex\":-1,"
        "\"vertices\":[{\"flags\":0,\"position\":[0.0,0.0,0.0],\"texCoords\":[0.0,0.0],"
        "\"boneIndex\":1,\"boneIndices\":[0,-1,-1],\"boneWeights\":[75,25,0]}],\"normals\":[],"
        "\"triangles\":[]}],\"bones\":[{\"name\":\"arm\",\"parent\":\"root\",\"flags\":0,"
        "\"position\":[1.0,2.0,3.0],\"rotation\":[0.0,0.5,0.0],"
        "\"positionKeys\":[{\"frame\":2.5,\"value\":[1.0,2.0,3.0]}],"
        "\"rotationKeys\":[{\"frame\":1.0,\"value\":[0.0,0.5,0.0]}]}],\"totalFrames\":3,"
        "\"frame\":1,\"comment\":\"1-3 walk\\u000d\\u000a\"}\n";
    EXPECT_EQ(msHost_JsonText(model.get()), expected);

    // Empties the model but doesn't free it: the pointer is used again on the next line, and
    // ModelPtr still releases it at the end.
    msModel_Destroy(model.get());
    EXPECT_EQ(msHost_JsonText(model.get()), "{\"materials\":[],\"meshes\":[]}\n");
}
