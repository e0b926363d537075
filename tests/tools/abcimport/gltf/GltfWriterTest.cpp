// The document writer: the GLB container's layout, the bounds glTF requires, the .bin beside a
// .gltf, and failed writes that name their reason and leave nothing behind.
#include "tools/abcimport/gltf/GltfWriter.h"
#include "tests/support/TestFiles.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

namespace fs = std::filesystem;

// Checks what the glTF writer puts on disk and what it leaves there when a write fails. Triangle
// builds one small document in memory; the tests write it with WriteGlb or WriteGltf into a
// directory from Folder, then look at the raw bytes or read the file back with Assimp. Both
// writers return an empty string on success and the reason otherwise. The failure cases set an
// obstacle at the output path first, so the order is Folder, then the obstacle, then the write.
std::string Folder(const std::string& name)
{
    const fs::path folder = fs::path(testing::TempDir()) / ("gltf-writer-" + name);
    // What an earlier run left must go first, or the checks that a file is absent would see the
    // old one.
    fs::remove_all(folder);
    // The failure tests pass a name with a slash in it, such as "NamesTheReasonAndLeavesNoFile/0",
    // so more than one level may have to be made.
    fs::create_directories(folder);
    return folder.string();
}

// Reads four bytes in the host's byte order. GLB numbers are little-endian, so the tests expect a
// little-endian host; at + 4 must not pass the end of the bytes.
std::uint32_t U32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// One triangle under a root node, its indices in 16 bits: the buffer ends off a multiple of four.
gltf::Document Triangle()
{
    gltf::Document document;
    const float positions[] = {0, 0, 0, 2, 0, -1, 0, 3, 0};
    // BeginView and EndView enclose the data of one view, so whatever is put between them belongs
    // to it.
    std::size_t begin = document.BeginView();
    document.Put(std::span<const float>(positions));
    const int view = document.EndView(begin, gltf::BufferTarget::kArrayBuffer);
    const int position = document.AddFloatAccessor(view, 3, gltf::AccessorType::kVec3, true);
    begin = document.BeginView();
    // The loop variable's type decides how much Put stores: two bytes for each index, six in all.
    for (const std::uint16_t index : {0, 1, 2})
        document.Put(index);
    gltf::Accessor indices;
    indices.bufferView = document.EndView(begin, gltf::BufferTarget::kElementArrayBuffer);
    indices.componentType = gltf::ComponentType::kUnsignedShort;
    indices.count = 3;
    const int index = document.AddAccessor(indices);
    document.meshes.push_back({"tri", {{{{"POSITION", position}}, index, 0, {}}}, {}, {}});
    document.materials.push_back({"Texture", {1, 0.5f, 0.25f, 1}, 0, 1, -1});
    gltf::Node& root = document.nodes.emplace_back();
    root.name = "root";
    // Child 1 is added just below. The root is filled in before that, because growing the array
    // may move its elements and leave this reference dangling.
    root.children = {1};
    gltf::Node& tri = document.nodes.emplace_back();
    tri.name = "tri";
    tri.mesh = 0;
    tri.translation = {1, 2, 3};
    document.scenes.push_back({"", {0}});
    document.scene = 0;
    return document;
}

// The layout checked here is a 12-byte header (magic, version, total length), then two chunks,
// each with a length, a type and its data. The JSON length is therefore at 12, its type at 16 and
// its text at 20; the binary chunk starts where that text ends.
TEST(GltfWriter, GlbHoldsAPaddedJsonChunkAndAPaddedBinaryChunk)
{
    const gltf::Document document = Triangle();
    ASSERT_EQ(document.buffer.size(), 42u) << "36 bytes of positions, 6 of indices";
    const std::string path = Folder("glb") + "/tri.glb";
    ASSERT_EQ(gltf::WriteGlb(document, path), "");
    const std::string bytes = tooltest::ReadFile(path);
    EXPECT_EQ(bytes.substr(0, 4), "glTF");
    EXPECT_EQ(U32(bytes, 4), 2u);
    EXPECT_EQ(U32(bytes, 8), bytes.size());
    const std::uint32_t jsonLength = U32(bytes, 12);
    EXPECT_EQ(jsonLength % 4, 0u);
    EXPECT_EQ(bytes.substr(16, 4), "JSON");
    const std::string json = bytes.substr(20, jsonLength);
    const std::size_t bin = 20 + jsonLength;
    EXPECT_EQ(U32(bytes, bin), 44u) << "the buffer padded to a multiple of four";
    // The explicit length keeps the zero byte, which a plain literal would lose.
    EXPECT_EQ(bytes.substr(bin + 4, 4), std::string("BIN\0", 4));
    EXPECT_EQ(bytes.size(), bin + 8 + 44);
    // The JSON gives the buffer's true size, 42, while the chunk's length counts the two padding
    // bytes.
    EXPECT_NE(json.find("\"byteLength\": 42"), std::string::npos) << json;
    EXPECT_EQ(json.find("\"uri\""), std::string::npos) << json;
    EXPECT_EQ(document.accessors[0].min, (std::vector<float>{0, 0, -1}));
    EXPECT_EQ(document.accessors[0].max, (std::vector<float>{2, 3, 0}));
    EXPECT_NE(json.find("\"max\""), std::string::npos) << "POSITION carries its bounds";

    Assimp::Importer importer;
    // The importer owns the scene, so it must outlive the checks. With no flags set, the vertices
    // come back without the node's translation: x is 2, not 2 + 1.
    const aiScene* scene = importer.ReadFile(path, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    EXPECT_EQ(scene->mMeshes[0]->mNumFaces, 1u);
    EXPECT_FLOAT_EQ(scene->mMeshes[0]->mVertices[1].x, 2);
    EXPECT_FLOAT_EQ(scene->mMeshes[0]->mVertices[2].y, 3);
}

TEST(GltfWriter, GltfNamesItsBinByAUriAndBothReadBack)
{
    const std::string folder = Folder("gltf");
    // A bare # would begin a fragment in a URI, so it is escaped in the JSON but stays as it is in
    // the name on disk.
    ASSERT_EQ(gltf::WriteGltf(Triangle(), folder + "/a#b.gltf", folder + "/a#b.bin"), "");
    // The separate file holds the 42 bytes without the padding a GLB chunk gets.
    EXPECT_EQ(fs::file_size(folder + "/a#b.bin"), 42u);
    EXPECT_NE(tooltest::ReadFile(folder + "/a#b.gltf").find("\"uri\": \"a%23b.bin\""),
              std::string::npos);
    // The export library's reader takes the URI as a plain name.
    ASSERT_EQ(gltf::WriteGltf(Triangle(), folder + "/tri.gltf", folder + "/tri.bin"), "");
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(folder + "/tri.gltf", 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    EXPECT_EQ(scene->mNumMeshes, 1u);
}

TEST(GltfWriter, ADocumentWithoutDataWritesNoBuffer)
{
    gltf::Document document;
    document.nodes.emplace_back().name = "bare";
    const std::string folder = Folder("empty");
    ASSERT_EQ(gltf::WriteGltf(document, folder + "/bare.gltf", folder + "/bare.bin"), "");
    // The path for the .bin is passed all the same; with an empty buffer nothing may be created
    // there.
    EXPECT_FALSE(fs::exists(folder + "/bare.bin"));
    const std::string json = tooltest::ReadFile(folder + "/bare.gltf");
    EXPECT_EQ(json.find("buffers"), std::string::npos) << json;
    EXPECT_EQ(json.find("accessors"), std::string::npos) << "empty arrays are left out";
}

struct FailureCase
{
    const char* what;
    // Chooses the writer: true for WriteGlb, false for WriteGltf with its .bin.
    bool binary;
    // A plain function pointer, so the lambdas in the table cannot capture; they get what they
    // need through the folder.
    std::string (*prepare)(const std::string& folder); // returns the output path
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.what;
}

class GltfWriteFailureTest : public testing::TestWithParam<FailureCase>
{
};

TEST_P(GltfWriteFailureTest, NamesTheReasonAndLeavesNoFile)
{
    // A folder per case: ctest runs the cases side by side.
    const std::string folder =
        Folder(testing::UnitTest::GetInstance()->current_test_info()->name());
    // This sets up the obstacle, so it has to run before the write.
    const std::string path = GetParam().prepare(folder);
    const fs::path bin = fs::path(path).replace_extension(".bin");
    const std::string reason = GetParam().binary ? gltf::WriteGlb(Triangle(), path)
                                                 : gltf::WriteGltf(Triangle(), path, bin.string());
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    // symlink_status looks at the link itself, so a link or a folder that stood there before
    // passes and a regular file fails.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    // Here is_regular_file follows the link: one to /dev/full leads to a device and passes, while
    // a written .bin fails.
    EXPECT_FALSE(fs::exists(fs::symlink_status(bin)) && fs::is_regular_file(bin));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfWriteFailureTest,
    testing::Values(FailureCase{"no folder", true,
                                [](const std::string& folder) { return folder + "/none/x.glb"; },
                                "No such file or directory"},
                    FailureCase{"a full disk keeps the link named as the output", true,
                                [](const std::string& folder)
                                {
                                    // /dev/full can be opened, but writing to it fails for lack of
                                    // space, which gives a full disk without filling one.
                                    fs::create_symlink("/dev/full", folder + "/x.glb");
                                    return folder + "/x.glb";
                                },
                                "No space left on device"},
                    FailureCase{"a full disk under the .bin names the .bin", false,
                                [](const std::string& folder)
                                {
                                    fs::create_symlink("/dev/full", folder + "/x.bin");
                                    return folder + "/x.gltf";
                                },
                                "x.bin: No space left on device"},
                    FailureCase{"a folder in the place of the output", false,
                                [](const std::string& folder)
                                {
                                    // A .bin next to this path could be created without trouble,
                                    // so the case also shows that none is left once the .gltf
                                    // fails.
                                    fs::create_directory(folder + "/x.gltf");
                                    return folder + "/x.gltf";
                                },
                                "Is a directory"}));

TEST(GltfWriter, AFullDiskUnderTheGltfRemovesItsBin)
{
    const std::string folder = Folder("full-gltf");
    fs::create_symlink("/dev/full", folder + "/x.gltf");
    const std::string reason = gltf::WriteGltf(Triangle(), folder + "/x.gltf", folder + "/x.bin");
    // The text is exact: a failure of the .gltf itself comes without a file name, unlike one of
    // the .bin.
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_FALSE(fs::exists(folder + "/x.bin"));
    // The link was there before the write, so the cleanup must leave it in place.
    EXPECT_TRUE(fs::is_symlink(folder + "/x.gltf"));
}

} // namespace
