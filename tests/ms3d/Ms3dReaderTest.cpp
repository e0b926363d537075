// The .ms3d reader: a file written here read into the host model, the files the converter writes
// read back into the model they came from, the refusals, which leave the host model alone, and
// the export of what it read.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "export/RunExport.h"
#include "import/RunImport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"
#include "modellib/LinkedReadFunctions.h"
#include "ms3d/Ms3dFileError.h"
#include "ms3d/Ms3dHostModel.h"
#include "tests/fixtures/Ms3dFixture.h"
#include "tools/abcimport/export/Ms3dWriter.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace
{

using Kind = CMs3dFileError::Kind;

// Reads into a fresh host model and hands it to the caller, who must keep it while using a
// reference from msHost_View. A refusal is not caught here, so it fails the calling test.
HostModelPtr Read(const std::vector<std::uint8_t>& bytes)
{
    HostModelPtr host = MakeHostModel();
    ReadMs3dIntoHost(bytes, "test.ms3d", host.get());
    return host;
}

// Frames may differ by one part in 100,000, so frame 10 may be off by 0.0001, while frame 0 has to
// match exactly. Key values have no tolerance. A differing count leaves this function alone: the
// caller goes on to compare the rest of the model.
void ExpectSameKeys(const std::vector<HostKey>& a, const std::vector<HostKey>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k)
    {
        EXPECT_NEAR(a[k].frame, b[k].frame, 1e-5 * std::fabs(a[k].frame));
        EXPECT_EQ(a[k].value, b[k].value);
    }
}

// Everything the host model holds, the extended vertices taken at their defaults where a mesh has
// none.
void ExpectSameModel(const HostModel& a, const HostModel& b)
{
    // The counts are asserted before each loop, since the loop indexes both models by the size of
    // the first. A mismatch ends the comparison here rather than reading past the shorter list.
    ASSERT_EQ(a.materials.size(), b.materials.size());
    for (std::size_t m = 0; m < a.materials.size(); ++m)
    {
        EXPECT_EQ(a.materials[m].name, b.materials[m].name);
        EXPECT_EQ(a.materials[m].diffuse, b.materials[m].diffuse);
        EXPECT_EQ(a.materials[m].diffuseTexture, b.materials[m].diffuseTexture);
    }
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    for (std::size_t m = 0; m < a.meshes.size(); ++m)
    {
        const HostMesh& ma = a.meshes[m];
        const HostMesh& mb = b.meshes[m];
        EXPECT_EQ(ma.name, mb.name);
        EXPECT_EQ(ma.flags, mb.flags);
        EXPECT_EQ(ma.materialIndex, mb.materialIndex);
        EXPECT_EQ(ma.normals, mb.normals);
        ASSERT_EQ(ma.vertices.size(), mb.vertices.size());
        const HostVertexEx plain;
        for (std::size_t v = 0; v < ma.vertices.size(); ++v)
        {
            EXPECT_EQ(ma.vertices[v].flags, mb.vertices[v].flags);
            EXPECT_EQ(ma.vertices[v].position, mb.vertices[v].position);
            EXPECT_EQ(ma.vertices[v].texCoords, mb.vertices[v].texCoords);
            EXPECT_EQ(ma.vertices[v].boneIndex, mb.vertices[v].boneIndex);
            // The default is chosen vertex by vertex, so a mesh with no extended vertices equals
            // one whose extended vertices were never changed from their defaults.
            const HostVertexEx& xa = v < ma.vertexEx.size() ? ma.vertexEx[v] : plain;
            const HostVertexEx& xb = v < mb.vertexEx.size() ? mb.vertexEx[v] : plain;
            EXPECT_EQ(xa.boneIndices, xb.boneIndices);
            EXPECT_EQ(xa.boneWeights, xb.boneWeights);
            EXPECT_EQ(xa.extra, xb.extra);
        }
        ASSERT_EQ(ma.triangles.size(), mb.triangles.size());
        for (std::size_t t = 0; t < ma.triangles.size(); ++t)
        {
            EXPECT_EQ(ma.triangles[t].vertexIndices, mb.triangles[t].vertexIndices);
            EXPECT_EQ(ma.triangles[t].normalIndices, mb.triangles[t].normalIndices);
        }
    }
    ASSERT_EQ(a.bones.size(), b.bones.size());
    for (std::size_t j = 0; j < a.bones.size(); ++j)
    {
        EXPECT_EQ(a.bones[j].name, b.bones[j].name);
        EXPECT_EQ(a.bones[j].parentName, b.bones[j].parentName);
        EXPECT_EQ(a.bones[j].flags, b.bones[j].flags);
        EXPECT_EQ(a.bones[j].position, b.bones[j].position);
        EXPECT_EQ(a.bones[j].rotation, b.bones[j].rotation);
        ExpectSameKeys(a.bones[j].positionKeys, b.bones[j].positionKeys);
        ExpectSameKeys(a.bones[j].rotationKeys, b.bones[j].rotationKeys);
    }
    EXPECT_EQ(a.totalFrames, b.totalFrames);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.comment, b.comment);
}

} // namespace

TEST(Ms3dReader, GroupsBecomeMeshesWithAVertexPerFileVertexAndUv)
{
    const HostModelPtr host = Read(fixture::MakeMs3d().bytes);
    const HostModel& model = msHost_View(host.get());
    ASSERT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.materials[0].name, "skin");
    EXPECT_EQ(model.materials[0].diffuseTexture, "skin.dtx");
    EXPECT_EQ(model.materials[0].diffuse, (std::array<float, 4>{0.5f, 0.25f, 0.125f, 1}));

    ASSERT_EQ(model.meshes.size(), 2u);
    const HostMesh& body = model.meshes[0];
    EXPECT_EQ(body.name, "body");
    EXPECT_EQ(body.materialIndex, 0);
    // Vertex 0 with two uvs is two host vertices; vertices 1 and 2 are shared; vertex 3 is unused.
    ASSERT_EQ(body.vertices.size(), 4u);
    ASSERT_EQ(body.triangles.size(), 2u);
    // Host vertices are numbered as the corners first need them. The corners of the two triangles
    // run 0, 1, 2, 2, 1, 3, where 3 is file vertex 0 again with its second uv.
    EXPECT_EQ(body.triangles[0].vertexIndices, (std::array<msWord, 3>{0, 1, 2}));
    EXPECT_EQ(body.triangles[1].vertexIndices, (std::array<msWord, 3>{2, 1, 3}));
    // Normals are stored one per corner here: 2 triangles times 3 corners give 6, and the second
    // triangle takes 3 to 5. A group with too many corners for that shares them instead, as a
    // later test shows.
    EXPECT_EQ(body.normals.size(), 6u);
    EXPECT_EQ(body.triangles[1].normalIndices, (std::array<msWord, 3>{3, 4, 5}));
    EXPECT_EQ(body.normals[4], (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(body.vertices[3].position, body.vertices[0].position);
    EXPECT_EQ(body.vertices[3].texCoords, (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_EQ(body.vertices[1].flags, 4); // hidden, in the library's numbering
    // Host vertices 0 and 3 both come from file vertex 0, so each must carry the same bones,
    // weights and extra word.
    for (const std::size_t v : {0u, 3u})
    {
        EXPECT_EQ(body.vertices[v].boneIndex, 0);
        EXPECT_EQ(body.vertexEx[v].boneIndices, (std::array<signed char, 3>{1, -1, -1}));
        // The first weight belongs to the vertex's own bone index and the second to slot 0 of the
        // extended indices: bone 0 has 60 and bone 1 has 40.
        EXPECT_EQ(body.vertexEx[v].boneWeights, (std::array<unsigned char, 3>{60, 40, 0}));
        EXPECT_EQ(body.vertexEx[v].extra, 1u);
    }
    // The extra word tells which file vertex a host vertex came from, 1 for file vertex 0 and 3
    // for file vertex 2. The export test below depends on this.
    EXPECT_EQ(body.vertexEx[2].extra, 3u);
    const HostMesh& head = model.meshes[1];
    EXPECT_EQ(head.flags, 1);
    // A group without a material reads as -1.
    EXPECT_EQ(head.materialIndex, -1);
    // Vertices are counted per mesh: each group gets its own, starting again from index 0.
    EXPECT_EQ(head.vertices.size(), 3u);

    ASSERT_EQ(model.bones.size(), 2u);
    const HostBone& root = model.bones[0];
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(model.bones[1].parentName, "root");
    EXPECT_EQ(root.flags, 8);
    EXPECT_EQ(root.position, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(root.rotation, (std::array<float, 3>{0.5f, 0, 0}));
    ASSERT_EQ(root.positionKeys.size(), 2u);
    EXPECT_NEAR(root.positionKeys[1].frame, 10, 1e-5);
    EXPECT_EQ(root.positionKeys[1].value, (std::array<float, 3>{0, 1, 0}));
    ASSERT_EQ(root.rotationKeys.size(), 1u);
    EXPECT_NEAR(root.rotationKeys[0].frame, 1, 1e-6);
    EXPECT_EQ(root.rotationKeys[0].value, (std::array<float, 3>{0, 0.25f, 0}));
    EXPECT_EQ(model.totalFrames, 20);
    EXPECT_EQ(model.frame, 2);
    // The line "1-10 walk" is what the export turns into an animation in the last test.
    EXPECT_EQ(model.comment, "Animations at 30 frames a second:\r\n1-10 walk\r\n");
}

TEST(Ms3dReader, ExtraWordsOfEachSubVersion)
{
    for (const int subVersion : {1, 3})
    {
        SCOPED_TRACE(subVersion);
        const HostModelPtr host = Read(fixture::MakeMs3d(subVersion).bytes);
        const HostMesh& body = msHost_View(host.get()).meshes[0];
        // Subversion 1 has no extra word in its records, so the host keeps the default 0. The
        // weights are read alike from both.
        EXPECT_EQ(body.vertexEx[2].extra, subVersion == 1 ? 0u : 3u);
        EXPECT_EQ(body.vertexEx[0].boneWeights, (std::array<unsigned char, 3>{60, 40, 0}));
    }
    // Subversion 3 with the shorter record of some writers: the longer one does not fit.
    fixture::Ms3dFixture file = fixture::MakeMs3d(2);
    // The records were written in the subversion 2 layout and are now just marked as 3. The patch
    // replaces four bytes in place, so the recorded offsets stay right for the cut that follows.
    fixture::PutS32(file.bytes, file.at["vertex extra"], 3);
    // Ending the file right after the vertex records leaves no later bytes that could pass for the
    // rest of a longer record.
    file.bytes.resize(file.at["joint extra"]);
    const HostModelPtr host = Read(file.bytes);
    EXPECT_EQ(msHost_View(host.get()).meshes[0].vertexEx[2].extra, 3u);
}

TEST(Ms3dReader, WithoutTheTrailingBlocksTheModelHasNoCommentOrExtendedVertices)
{
    fixture::Ms3dFixture file = fixture::MakeMs3d();
    // The file now ends exactly where the comments would begin. That is accepted, whereas an end
    // inside a block is refused as cut short. The joints come earlier in the file, so both bones
    // are still read.
    file.bytes.resize(file.at["comments"]);
    const HostModelPtr host = Read(file.bytes);
    const HostModel& model = msHost_View(host.get());
    EXPECT_TRUE(model.comment.empty());
    EXPECT_TRUE(model.meshes[0].vertexEx.empty());
    EXPECT_EQ(model.bones.size(), 2u);
}

TEST(Ms3dReader, TheConvertersFileOfTheSampleReadsBackAsItsModel)
{
    const msJointFunctions joints = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    // The options hold a pointer to the table, so `joints` has to outlive the import.
    options.jointFunctions = &joints;
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    HostModelPtr imported = MakeHostModel();
    const ImportOutcome outcome = RunImport(ImportInput::Streamed(VORNICK_SAMPLE12_PATH), options,
                                            {geometry, pieces}, imported.get());
    ASSERT_TRUE(outcome.Imported()) << ImportMessage(outcome);
    const HostModel& original = msHost_View(imported.get());
    // Guards the round trip against proving nothing about bones: two models without any would
    // compare equal.
    ASSERT_FALSE(original.bones.empty());
    // The import's result is written to bytes and read into a second host, so writer and reader
    // are checked against each other.
    const HostModelPtr back = Read(BuildMs3d(original).bytes);
    ExpectSameModel(original, msHost_View(back.get()));
}

TEST(Ms3dReader, RefusalsLeaveTheHostModelAlone)
{
    using Break = std::function<void(fixture::Ms3dFixture&)>;
    // Each case is one change to an otherwise good file, with the kind of refusal it must lead to.
    struct Case
    {
        const char* name;
        Break change;
        Kind kind;
    };
    // Ends the file `by` bytes after the start of a field, which allows a cut in the middle of
    // one: "version" with 2 leaves two of its four bytes. The inner function captures by value
    // because it is called after the outer one has returned.
    auto cut = [](const char* field, int by)
    {
        return [=](fixture::Ms3dFixture& f)
        { f.bytes.resize(f.at[field] + static_cast<std::size_t>(by)); };
    };
    auto u16 = [](const char* field, std::uint16_t value)
    { return [=](fixture::Ms3dFixture& f) { fixture::PutU16(f.bytes, f.at[field], value); }; };
    auto s32 = [](const char* field, std::int32_t value)
    { return [=](fixture::Ms3dFixture& f) { fixture::PutS32(f.bytes, f.at[field], value); }; };
    // Going through int8_t first keeps a negative value's bit pattern in the byte, so -1 would be
    // stored as 255.
    auto s8 = [](const char* field, int value)
    {
        return [=](fixture::Ms3dFixture& f)
        { f.bytes.at(f.at[field]) = static_cast<std::uint8_t>(static_cast<std::int8_t>(value)); };
    };
    // The bad indices are the first ones out of range: the file has 4 vertices, 3 triangles, 1
    // material and 2 joints. Counts are raised without adding bytes, which also fixes the order of
    // the checks: 65535 vertices must give TooLarge although the file is far too short for them,
    // so the limit is tested before the size. 60000 is within the limit and therefore gives
    // CutShort.
    const std::vector<Case> cases = {
        {"empty", [](fixture::Ms3dFixture& f) { f.bytes.clear(); }, Kind::NotMs3dFile},
        {"another mark", [](fixture::Ms3dFixture& f) { f.bytes[4] = '1'; }, Kind::NotMs3dFile},
        {"version 3", s32("version", 3), Kind::UnsupportedVersion},
        {"cut in the header", cut("version", 2), Kind::CutShort},
        {"more vertices than bytes", u16("nNumVertices", 60000), Kind::CutShort},
        {"more vertices than the modeller holds", u16("nNumVertices", 65535), Kind::TooLarge},
        {"corner past the vertices", u16("triangle 0 vertex 0", 4), Kind::BadField},
        {"group triangle past the triangles", u16("group 0 triangle 0", 3), Kind::BadField},
        {"group material past the materials", s8("group 0 materialIndex", 1), Kind::BadField},
        {"vertex bone past the joints", s8("vertex 0 boneId", 2), Kind::BadField},
        {"more joints than the modeller holds", u16("nNumJoints", 129), Kind::TooLarge},
        {"more keys than bytes", u16("joint 0 numKeyFramesRot", 5000), Kind::CutShort},
        {"cut in the keys", cut("joint 0 numKeyFramesRot", 10), Kind::CutShort},
        {"comments of another subversion", s32("comments", 2), Kind::UnsupportedVersion},
        {"a model comment flag of 2", s32("nHasModelComment", 2), Kind::BadField},
        {"a negative comment length", s32("model comment length", -1), Kind::BadField},
        {"a comment longer than the file", s32("model comment length", 1 << 30), Kind::CutShort},
        {"cut in the comments", cut("nHasModelComment", 2), Kind::CutShort},
        {"extended vertices of subversion 4", s32("vertex extra", 4), Kind::UnsupportedVersion},
        {"extended vertices cut short", cut("vertex extra", 20), Kind::CutShort},
        {"extended bone past the joints", s8("vertex extra 0 boneIds", 5), Kind::BadField},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that no change carries over to the next.
        fixture::Ms3dFixture file = fixture::MakeMs3d();
        c.change(file);
        HostModelPtr host = MakeHostModel();
        // The host starts with a mesh of its own. On an empty host, a reader that cleared the
        // model before refusing would go unnoticed.
        msMesh_SetName(msModel_GetMeshAt(host.get(), msModel_AddMesh(host.get())), "old");
        const std::string before = msHost_JsonText(host.get());
        try
        {
            ReadMs3dIntoHost(file.bytes, "broken.ms3d", host.get());
            // Reached when the reader accepts the broken file. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "read";
        }
        catch (const CMs3dFileError& error)
        {
            EXPECT_EQ(error.GetKind(), c.kind) << error.what();
            EXPECT_NE(std::string(error.what()).find("broken.ms3d"), std::string::npos);
        }
        // Compares the whole model as text, so a partial change anywhere that text covers is
        // found.
        EXPECT_EQ(msHost_JsonText(host.get()), before);
    }
}

TEST(Ms3dReader, AGroupPastTheHostsNormalsSharesThemAndOnePastItsVerticesIsRefused)
{
    // One group of 32,766 triangles in a strip over 65,534 vertices: 98,298 corners, more normals
    // than a mesh indexes, which are then shared by value.
    HostModel model;
    HostMesh& mesh = model.meshes.emplace_back();
    mesh.name = "strip";
    mesh.normals = {{0, 0, 1}};
    for (int v = 0; v < 65534; ++v)
        mesh.vertices.push_back({0, {static_cast<float>(v), 0, 0}, {0, 0}, -1});
    // Stepping by two makes neighbouring triangles share one vertex. The last t is 65530, so the
    // highest corner is 65532 and file vertex 65533 is used by no triangle.
    for (int t = 0; t + 2 < 65534; t += 2)
        mesh.triangles.push_back(
            {{static_cast<msWord>(t), static_cast<msWord>(t + 1), static_cast<msWord>(t + 2)},
             {0, 0, 0}});
    std::vector<std::uint8_t> bytes = BuildMs3d(model).bytes;
    const HostModelPtr back = Read(bytes);
    const HostMesh& read = msHost_View(back.get()).meshes[0];
    // One less than in the file, because the unused last vertex gets no host vertex.
    EXPECT_EQ(read.vertices.size(), 65533u);
    // Every corner has the normal (0, 0, 1), so sharing by value leaves one.
    EXPECT_EQ(read.normals.size(), 1u);

    // Every corner given a uv of its own: a host vertex each, past what a mesh holds.
    const std::size_t triangles = 14 + 2 + 15 * 65534 + 2;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::size_t c = 0; c < 3; ++c)
        {
            // 3 * t + c is different for each corner, from 0 to 98,297, and a float holds these
            // whole numbers exactly, so no two corners can share a host vertex.
            const float s = static_cast<float>(3 * t + c);
            // A triangle record takes 70 bytes, with the three u values from byte 44 on: 2 bytes
            // of flags, 6 of vertex indices and 36 of normals come first. memcpy is used because
            // the address need not be aligned for a float.
            std::memcpy(&bytes[triangles + 70 * t + 44 + 4 * c], &s, 4);
        }
    HostModelPtr host = MakeHostModel();
    try
    {
        ReadMs3dIntoHost(bytes, "wide.ms3d", host.get());
        ADD_FAILURE() << "read";
    }
    catch (const CMs3dFileError& error)
    {
        EXPECT_EQ(error.GetKind(), Kind::TooLarge) << error.what();
    }
    // The limit shows up only once corners are matched to host vertices, yet the host must still
    // be untouched by then.
    EXPECT_TRUE(msHost_View(host.get()).meshes.empty());
}

TEST(Ms3dReader, TheExportGroupsTheReadVerticesBackByTheirExtraWord)
{
    const HostModelPtr host = Read(fixture::MakeMs3d().bytes);
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome outcome = RunExport(host.get(), {&readers, {}});
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    const CAbcPiecesModel& model = *outcome.model;
    ASSERT_EQ(model.m_pieces.size(), 2u);
    // File vertex 0 stood in "body" with two uvs: one vertex again, each corner with its uv.
    const AbcPiecesLod& body = model.m_pieces[0].lods[0];
    // Four host vertices become three: 0 and 3 both have the extra word 1 and are joined.
    ASSERT_EQ(body.vertices.size(), 3u);
    // The export puts a host triangle's last corner first. Host triangle 1 is {2, 1, 3}, so its
    // corner 0 here is host vertex 3, now joined into vertex 0 but keeping its own u of 0.5.
    EXPECT_EQ(body.triangles[1].vertexIndex[0], 0);
    EXPECT_EQ(body.triangles[1].uv[0].u, 0.5f);
    EXPECT_EQ(body.triangles[0].uv[2].u, 0.0f);
    ASSERT_EQ(body.vertices[0].weightCount, 2);
    // Weights become fractions of their total: 60 / (60 + 40) = 0.6.
    EXPECT_FLOAT_EQ(body.vertices[0].weights[0].bias, 0.6f);
    EXPECT_EQ(model.m_nodes.size(), 2u);
    // The timeline line of the comment names the one animation.
    ASSERT_EQ(model.m_animations.size(), 1u);
    EXPECT_EQ(std::string(model.m_animations[0].name.text.Bytes()), "walk");
}
