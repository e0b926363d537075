// The readers an export takes a model back with: each gives what the setters stored, through the
// linked table as well as by name, and a null handle reads as an empty element.
#include "modellib/HostModel.h"
#include "modellib/LinkedReadFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Each value is cut, not rounded, to the first four characters of std::to_string: 0.125 becomes
// "0.125000" and then "0.12". An expected string must be written in that cut form, with single
// spaces between the values.
std::string Text(const float* v, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? " " : "") + std::to_string(v[i]).substr(0, 4);
    return out;
}

// One row of the table below. The read is kept as a function so that it runs inside the loop,
// where a mismatch can be reported under the row's label.
struct Reading
{
    const char* what;
    std::function<std::string()> read;
    std::string expected;
};

class ReadLibTest : public ::testing::Test
{
protected:
    HostModelPtr m_model = MakeHostModel();
    // These three pointers are borrowed from m_model and are of use just as long as it lives.
    // SetUp fills them anew for each test.
    msMesh* m_mesh = nullptr;
    msBone* m_bone = nullptr;
    msVertexEx* m_ex = nullptr;

    void SetUp() override
    {
        msModel* model = m_model.get();
        // The add functions return the index of the new element, which the matching At function
        // turns into a handle. The same pattern serves for meshes, vertices, triangles and bones.
        msMaterial* material = msModel_GetMaterialAt(model, msModel_AddMaterial(model));
        msMaterial_SetName(material, "skin");
        msMaterial_SetDiffuseTexture(material, "skin.dtx");
        m_mesh = msModel_GetMeshAt(model, msModel_AddMesh(model));
        msMesh_SetName(m_mesh, "torso");
        msMesh_SetFlags(m_mesh, 4);
        msMesh_SetMaterialIndex(m_mesh, 0);
        msVertex* vertex = msMesh_GetVertexAt(m_mesh, msMesh_AddVertex(m_mesh));
        msVec3 position = {1, 2, 3};
        msVec2 uv = {0.5f, 0.25f};
        msVertex_SetFlags(vertex, 2);
        msVertex_SetVertex(vertex, position);
        msVertex_SetTexCoords(vertex, uv);
        msVertex_SetBoneIndex(vertex, 1);
        msVec3 normal = {0, 0, 1};
        msMesh_SetVertexNormalAt(m_mesh, msMesh_AddVertexNormal(m_mesh), normal);
        msTriangle* triangle = msMesh_GetTriangleAt(m_mesh, msMesh_AddTriangle(m_mesh));
        // The mesh has one vertex and one normal, so 0 is the one index the corners can hold.
        msWord corners[3] = {0, 0, 0};
        msWord normals[3] = {0, 0, 0};
        msTriangle_SetVertexIndices(triangle, corners);
        msTriangle_SetNormalIndices(triangle, normals);
        m_ex = msMesh_GetVertexExAt(m_mesh, 0);
        // Just slot 0 of the bone indices and weights is set. The other slots stay at their
        // defaults, which the "extended vertex" reading relies on when it expects -1 and 0.
        msVertexEx_SetBoneIndices(m_ex, 0, 2);
        msVertexEx_SetBoneWeights(m_ex, 0, 60);
        msVertexEx_SetExtra(m_ex, 0, 7);

        // The first bone stays unnamed and untouched, so that the bone under test stands at index
        // 1. A reader that ignored its index would then give the wrong name.
        msModel_AddBone(model);
        m_bone = msModel_GetBoneAt(model, msModel_AddBone(model));
        msBone_SetName(m_bone, "spine");
        msBone_SetParentName(m_bone, "root");
        msBone_SetFlags(m_bone, 8);
        msVec3 rest = {0.5f, 0.25f, 0.125f};
        msBone_SetPosition(m_bone, rest);
        msBone_SetRotation(m_bone, position);
        // One position key against two rotation keys: differing counts show up a table whose two
        // count readers are swapped. The second rotation key also has a fractional time and the
        // values of `rest`, which sets it apart from the first.
        msBone_AddPositionKey(m_bone, 1, rest);
        msBone_AddRotationKey(m_bone, 1, position);
        msBone_AddRotationKey(m_bone, 2.5f, rest);
        msModel_SetTotalFrames(model, 31);
        msModel_SetFrame(model, 2);
        // The line break counts as two characters, so the length is 8 + 2 + 8 = 18.
        msModel_SetComment(model, "line one\r\nline two");
    }
};

// Calls a text reader on a buffer that already holds a word, so a reader that writes nothing gives
// back "unchanged" instead of stray memory. `length` is the size the reader is told, and must not
// exceed the 64 characters really there. With 3, "torso" comes back as "to", the third place going
// to the terminator.
template <class Get, class Handle> std::string Name(Get get, Handle* handle, int length)
{
    char text[64] = "unchanged";
    get(handle, text, length);
    return text;
}

TEST_F(ReadLibTest, EachReaderGivesWhatWasSet)
{
    msModel* model = m_model.get();
    const msReadFunctions f = LinkedReadFunctions();
    msMaterial* material = msModel_GetMaterialAt(model, 0);
    msVertex* vertex = msMesh_GetVertexAt(m_mesh, 0);
    msTriangle* triangle = msMesh_GetTriangleAt(m_mesh, 0);
    // The functions capture the locals above by reference, so they must be run before this test
    // body ends. They share one model and run in the order listed.
    const std::vector<Reading> readings = {
        {"mesh count", [&] { return std::to_string(msModel_GetMeshCount(model)); }, "1"},
        {"material count", [&] { return std::to_string(msModel_GetMaterialCount(model)); }, "1"},
        {"material name", [&] { return Name(msMaterial_GetName, material, 64); }, "skin"},
        {"texture", [&] { return Name(msMaterial_GetDiffuseTexture, material, 64); }, "skin.dtx"},
        {"mesh name", [&] { return Name(msMesh_GetName, m_mesh, 64); }, "torso"},
        {"name cut to the buffer", [&] { return Name(msMesh_GetName, m_mesh, 3); }, "to"},
        {"mesh flags", [&] { return std::to_string(msMesh_GetFlags(m_mesh)); }, "4"},
        {"material index", [&] { return std::to_string(msMesh_GetMaterialIndex(m_mesh)); }, "0"},
        {"vertex count", [&] { return std::to_string(msMesh_GetVertexCount(m_mesh)); }, "1"},
        {"normal count", [&] { return std::to_string(msMesh_GetVertexNormalCount(m_mesh)); }, "1"},
        {"triangle count", [&] { return std::to_string(msMesh_GetTriangleCount(m_mesh)); }, "1"},
        {"normal",
         [&]
         {
             // Starting from nines proves that the zeros in the result were written by the reader.
             msVec3 n = {9, 9, 9};
             msMesh_GetVertexNormalAt(m_mesh, 0, n);
             return Text(n, 3);
         },
         "0.00 0.00 1.00"},
        {"vertex flags", [&] { return std::to_string(msVertex_GetFlags(vertex)); }, "2"},
        {"position",
         [&]
         {
             msVec3 p{};
             msVertex_GetVertex(vertex, p);
             return Text(p, 3);
         },
         "1.00 2.00 3.00"},
        {"uv",
         [&]
         {
             msVec2 uv{};
             msVertex_GetTexCoords(vertex, uv);
             return Text(uv, 2);
         },
         "0.50 0.25"},
        {"bone index", [&] { return std::to_string(msVertex_GetBoneIndex(vertex)); }, "1"},
        {"corners",
         [&]
         {
             // The result is the two sums side by side, "0" and "0". Arrays left untouched would
             // give "2727".
             msWord c[3] = {9, 9, 9};
             msTriangle_GetVertexIndices(triangle, c);
             msWord n[3] = {9, 9, 9};
             msTriangle_GetNormalIndices(triangle, n);
             return std::to_string(c[0] + c[1] + c[2]) + std::to_string(n[0] + n[1] + n[2]);
         },
         "00"},
        {"bone count", [&] { return std::to_string(f.getBoneCount(model)); }, "2"},
        {"bone name", [&] { return Name(f.getName, f.getBoneAt(model, 1), 64); }, "spine"},
        {"parent name", [&] { return Name(f.getParentName, m_bone, 64); }, "root"},
        {"bone flags", [&] { return std::to_string(f.getFlags(m_bone)); }, "8"},
        {"rest",
         [&]
         {
             msVec3 p{}, r{};
             f.getPosition(m_bone, p);
             f.getRotation(m_bone, r);
             return Text(p, 3) + " / " + Text(r, 3);
         },
         "0.50 0.25 0.12 / 1.00 2.00 3.00"},
        {"keys",
         [&]
         {
             const msPositionKey* p = f.getPositionKeyAt(m_bone, 0);
             const msRotationKey* r = f.getRotationKeyAt(m_bone, 1);
             // The leading "12" is two counts in a row, one position key and two rotation keys.
             // After it come time and value of position key 0, then of rotation key 1, the one set
             // at 2.5.
             return std::to_string(f.getPositionKeyCount(m_bone)) +
                    std::to_string(f.getRotationKeyCount(m_bone)) + " " + Text(&p->fTime, 1) + " " +
                    Text(p->Position, 3) + " " + Text(&r->fTime, 1) + " " + Text(r->Rotation, 3);
         },
         "12 1.00 0.50 0.25 0.12 2.50 0.50 0.25 0.12"},
        {"key past the end", [&] { return std::to_string(!f.getRotationKeyAt(m_bone, 2)); }, "1"},
        {"total frames", [&] { return std::to_string(f.getTotalFrames(model)); }, "31"},
        {"frame", [&] { return std::to_string(msModel_GetFrame(model)); }, "2"},
        {"comment",
         [&]
         {
             // Six characters hold "line " and the terminator. The returned length is still that
             // of the whole comment, 18, so a caller can tell that its text was cut.
             char text[6];
             const int length = f.getComment(model, text, sizeof text);
             return std::to_string(length) + " " + text;
         },
         "18 line "},
        {"comment length alone", [&] { return std::to_string(f.getComment(model, nullptr, 0)); },
         "18"},
        {"extended vertex",
         [&]
         {
             msVertexEx* ex = f.getVertexExAt(m_mesh, 0);
             // Weight 3 lies past the three weights a vertex holds and reads as 0, as does the
             // extra word at index 1.
             return std::to_string(f.getBoneIndices(ex, 0)) + " " +
                    std::to_string(f.getBoneIndices(ex, 1)) + " " +
                    std::to_string(f.getBoneWeights(ex, 0)) + " " +
                    std::to_string(f.getBoneWeights(ex, 3)) + " " +
                    std::to_string(f.getExtra(ex, 0)) + " " + std::to_string(f.getExtra(ex, 1));
         },
         "2 -1 60 0 7 0"},
        {"extra at another index is not kept",
         [&] {
             // The setter returns 0 for index 1, and the word at index 0 keeps its 7, hence "07".
             return std::to_string(msVertexEx_SetExtra(m_ex, 1, 5)) +
                    std::to_string(f.getExtra(m_ex, 0));
         },
         "07"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the label says which row failed.
    for (const Reading& reading : readings)
        EXPECT_EQ(reading.read(), reading.expected) << reading.what;
}

TEST_F(ReadLibTest, NullHandlesReadAsEmptyAndLeaveBuffersAlone)
{
    const msReadFunctions f = LinkedReadFunctions();
    EXPECT_EQ(msModel_GetMeshCount(nullptr), 0);
    EXPECT_EQ(f.getBoneCount(nullptr), 0);
    EXPECT_EQ(f.getComment(nullptr, nullptr, 0), 0);
    // A missing index reads as -1, because 0 would name a real material or bone.
    EXPECT_EQ(msMesh_GetMaterialIndex(nullptr), -1);
    EXPECT_EQ(msVertex_GetBoneIndex(nullptr), -1);
    EXPECT_EQ(f.getPositionKeyAt(nullptr, 0), nullptr);
    // The cast gives the template a handle type to deduce, which a bare nullptr cannot.
    EXPECT_EQ(Name(msMesh_GetName, static_cast<msMesh*>(nullptr), 64), "unchanged");
    // Here the handle is good and the length is zero: not even a terminator may be written.
    EXPECT_EQ(Name(msBone_GetName, m_bone, 0), "unchanged");
    msVec3 p = {4, 5, 6};
    msVertex_GetVertex(nullptr, p);
    EXPECT_EQ(Text(p, 3), "4.00 5.00 6.00");
    EXPECT_EQ(f.getExtra(nullptr, 0), 0u);
}

} // namespace
