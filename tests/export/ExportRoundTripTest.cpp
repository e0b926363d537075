// A file of pieces imported with joints and exported again with its carried block read, compared
// with the file as loaded, field by field: the version-12 sample (whose child model's animations
// the import joins to its own, and the export leaves to the child model) and the sample with
// child relations, a turned socket and weights that are not whole. The import shares each file
// vertex's corners of one uv and keeps the vertex's index in its extra word, so the vertices come
// back as the file's, in its order; binds come back exactly through the carried matrices.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "convert/joints/JointPlanSteps.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "import/RunImport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"
#include "modellib/LinkedReadFunctions.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>

namespace
{

std::string Text(const AbcString& s)
{
    return std::string(s.text.Bytes());
}

// Three significant digits, as text for RecordProperty: 0.00000123456 becomes "1.23e-06".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// The stored rotation as the export writes one: unit length, w >= 0.
Quaternion Normalised(const Quaternion& q)
{
    // Worked out in double, so that rounding to float happens once, at the end. A quaternion and
    // its negation are the same rotation, and the sign picks the one with w >= 0: (0, 0, 0, -2)
    // has length 2 and sign -1, and gives w = 1. The length is a divisor, so the rotation must not
    // be all zero.
    const double length =
        std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
    const double sign = q.w < 0 ? -1 : 1;
    return {static_cast<float>(q.x * sign / length), static_cast<float>(q.y * sign / length),
            static_cast<float>(q.z * sign / length), static_cast<float>(q.w * sign / length)};
}

// Binary mode and stream buffer iterators keep each byte as stored, with no newline translation
// and no skipped whitespace. A file that cannot be opened gives an empty vector here, not an
// error.
std::vector<std::uint8_t> SampleBytes()
{
    std::ifstream file(VORNICK_SAMPLE12_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The sample with what it lacks: a child model's relations that are not identity, a socket
// turned, weight-set values that are not whole, and one level of detail.
std::vector<std::uint8_t> RichBytes()
{
    fixture::pieces::Model m = fixture::pieces::PiecesSampleModel();
    // Both rotations set here are of unit length already: 0.36 + 0.64 = 1 for this one, and four
    // times 0.25 for the socket's. The tests compare them exactly, so they should not need
    // normalising on the way.
    m.childModels[1].transforms[2] = {{1, 2, 3}, {0, 0, 0.6f, 0.8f}};
    m.sockets[0].rotation = {0.5f, 0.5f, 0.5f, 0.5f};
    m.weightSets[0].values[1] = 0.25f;
    for (fixture::pieces::Piece& piece : m.pieces)
        piece.lods.resize(1);
    // The distances go with the levels of detail just dropped, so the list must not outlast them.
    m.lodDistances.clear();
    return m.Build();
}

// The bytes are given as a function, not as data, so that a file is read or built when its test
// runs and not while the tests are being registered. ownAnimations is the number of animations the
// export must write, which are the leading ones of the loaded file.
struct Case
{
    const char* name;
    std::vector<std::uint8_t> (*bytes)();
    std::size_t ownAnimations;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Imports the case's file into a fresh host model and exports it once, so that a test starts with
// the file as loaded (m_file), the host model (m_host) and the export (m_outcome). GoogleTest
// builds a new fixture for each test, so one that edits the host model does not disturb the
// others.
class ExportRoundTrip : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        m_bytes = GetParam().bytes();
        // The options hold this table's address, so it has to stay in scope until RunImport
        // returns.
        const msJointFunctions joints = LinkedJointFunctions();
        ImportOptions options;
        options.joints = true;
        options.jointFunctions = &joints;
        // Beside the sample, so that its child model is found.
        const ImportOutcome imported = RunImport(ImportInput::Held(VORNICK_SAMPLE12_PATH, m_bytes),
                                                 options, {m_geometry, m_file}, m_host.get());
        // A fatal failure in SetUp makes GoogleTest skip the test body. That is why the tests can
        // use m_outcome.model without checking it again.
        ASSERT_TRUE(imported.Imported()) << ImportMessage(imported);
        // Taken after the import and before the export, so that a change the export makes to the
        // host model shows up as a difference in the text.
        m_before = msHost_JsonText(m_host.get());
        m_outcome = Export();
        ASSERT_TRUE(m_outcome.Exported()) << m_outcome.problem;
    }

    // Exports the host model as it stands at the time of the call, which lets a test edit the
    // model and export it again. Unlike the refusal tests, it passes ReadCarriedModelBlock, so
    // what the import carried along can come back.
    ExportOutcome Export()
    {
        const msReadFunctions readers = LinkedReadFunctions();
        return RunExport(m_host.get(), {&readers, ReadCarriedModelBlock});
    }

    std::vector<std::uint8_t> m_bytes;
    CAbcModel m_geometry;
    // Filled by the import and used as the expected side of the comparisons with the file.
    CAbcPiecesModel m_file;
    HostModelPtr m_host = MakeHostModel();
    ExportOutcome m_outcome;
    std::string m_before;
};

// The export has already run in SetUp, so comparing the text of the model now with the text from
// before is the whole test.
TEST_P(ExportRoundTrip, TheHostModelIsOnlyRead)
{
    EXPECT_EQ(msHost_JsonText(m_host.get()), m_before);
}

// Throughout, a is the item of the loaded file and b the exported one. Floats are compared with
// plain equality, because these values must come back bit for bit in value, not merely close.
// Sizes are asserted before each loop, since the loop indexes both lists and must not run past the
// shorter one.
TEST_P(ExportRoundTrip, HeaderNodesAndCarriedItemsComeBackExactly)
{
    const CAbcPiecesModel& out = *m_outcome.model;
    EXPECT_EQ(out.m_header.version, m_file.m_header.version);
    EXPECT_EQ(Text(out.m_header.command), Text(m_file.m_header.command));
    EXPECT_EQ(out.m_header.radius, m_file.m_header.radius);
    ASSERT_EQ(out.m_nodes.size(), m_file.m_nodes.size());
    for (std::size_t n = 0; n < m_file.m_nodes.size(); ++n)
    {
        const AbcPiecesNode& a = m_file.m_nodes[n];
        const AbcPiecesNode& b = out.m_nodes[n];
        EXPECT_EQ(Text(b.name), Text(a.name));
        EXPECT_EQ(b.parent, a.parent);
        EXPECT_EQ(b.childCount, a.childCount);
        EXPECT_EQ(b.flags, a.flags);
        // Sixteen numbers make up one 4x4 bind matrix; the message names the node and the element
        // that differ.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(b.bind[i], a.bind[i]) << Text(a.name) << " " << i;
    }
    ASSERT_EQ(out.m_sockets.size(), m_file.m_sockets.size());
    for (std::size_t s = 0; s < out.m_sockets.size(); ++s)
    {
        const AbcPiecesSocket& a = m_file.m_sockets[s];
        const AbcPiecesSocket& b = out.m_sockets[s];
        EXPECT_EQ(Text(b.name), Text(a.name));
        EXPECT_EQ(b.node, a.node);
        EXPECT_EQ(std::make_tuple(b.position.x, b.position.y, b.position.z),
                  std::make_tuple(a.position.x, a.position.y, a.position.z));
        EXPECT_EQ(std::make_tuple(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                  std::make_tuple(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w));
    }
    ASSERT_EQ(out.m_weightSets.size(), m_file.m_weightSets.size());
    for (std::size_t w = 0; w < out.m_weightSets.size(); ++w)
    {
        EXPECT_EQ(Text(out.m_weightSets[w].name), Text(m_file.m_weightSets[w].name));
        // Both sides are copied into vectors, so that one comparison covers length and values and
        // a failure prints the two lists.
        EXPECT_EQ(std::vector<float>(out.m_weightSets[w].values.begin(),
                                     out.m_weightSets[w].values.end()),
                  std::vector<float>(m_file.m_weightSets[w].values.begin(),
                                     m_file.m_weightSets[w].values.end()));
    }
    ASSERT_EQ(out.m_childModels.size(), m_file.m_childModels.size());
    for (std::size_t c = 0; c < out.m_childModels.size(); ++c)
    {
        const AbcPiecesChildModel& a = m_file.m_childModels[c];
        const AbcPiecesChildModel& b = out.m_childModels[c];
        EXPECT_EQ(Text(b.fileName), Text(a.fileName));
        EXPECT_EQ(b.id, a.id);
        ASSERT_EQ(b.transforms.size(), a.transforms.size());
        // A child model's transforms are matched by position, so a changed order fails as surely
        // as a changed value. The rich case has one here that is not identity.
        for (std::size_t t = 0; t < a.transforms.size(); ++t)
        {
            const AbcTransform& ta = a.transforms[t];
            const AbcTransform& tb = b.transforms[t];
            EXPECT_EQ(std::make_tuple(tb.position.x, tb.position.y, tb.position.z, tb.rotation.x,
                                      tb.rotation.y, tb.rotation.z, tb.rotation.w),
                      std::make_tuple(ta.position.x, ta.position.y, ta.position.z, ta.rotation.x,
                                      ta.rotation.y, ta.rotation.z, ta.rotation.w))
                << "child " << c << " node " << t;
        }
    }
    // Block 0 follows the exported animations; the child models' blocks are carried.
    ASSERT_EQ(out.m_animBindings.size(), m_file.m_animBindings.size());
    // Here b counts blocks and i the bindings within a block, so x and y stand for the file's and
    // the export's binding.
    for (std::size_t b = 0; b < out.m_animBindings.size(); ++b)
    {
        ASSERT_EQ(out.m_animBindings[b].size(), m_file.m_animBindings[b].size()) << b;
        for (std::size_t i = 0; i < out.m_animBindings[b].size(); ++i)
        {
            const AbcPiecesAnimBinding& x = m_file.m_animBindings[b][i];
            const AbcPiecesAnimBinding& y = out.m_animBindings[b][i];
            EXPECT_EQ(Text(y.animation), Text(x.animation));
            EXPECT_EQ(std::make_tuple(y.dims.x, y.dims.y, y.dims.z, y.translation.x,
                                      y.translation.y, y.translation.z),
                      std::make_tuple(x.dims.x, x.dims.y, x.dims.z, x.translation.x,
                                      x.translation.y, x.translation.z));
        }
    }
}

// Positions, normals, triangle indices and uvs must match exactly and in the file's order. Weights
// cannot be held to that, because the host's weight setter takes whole numbers out of 100, so they
// are compared with the file's weights rounded the same way.
TEST_P(ExportRoundTrip, VerticesComeBackAsTheFilesWithHundredthWeights)
{
    const CAbcPiecesModel& out = *m_outcome.model;
    ASSERT_EQ(out.m_pieces.size(), m_file.m_pieces.size());
    for (std::size_t p = 0; p < m_file.m_pieces.size(); ++p)
    {
        const AbcPiecesPiece& a = m_file.m_pieces[p];
        const AbcPiecesPiece& b = out.m_pieces[p];
        EXPECT_EQ(Text(b.name), Text(a.name));
        EXPECT_EQ(b.textureIndex, a.textureIndex);
        EXPECT_EQ(b.specularPower, a.specularPower);
        EXPECT_EQ(b.specularScale, a.specularScale);
        EXPECT_EQ(b.lodWeight, a.lodWeight);
        // One level of detail is expected in the export, and it is compared with the file's first.
        ASSERT_EQ(b.lods.size(), 1u);
        const AbcPiecesLod& la = a.lods[0];
        const AbcPiecesLod& lb = b.lods[0];
        ASSERT_EQ(lb.triangles.size(), la.triangles.size());
        ASSERT_EQ(lb.vertices.size(), la.vertices.size());
        for (std::size_t t = 0; t < la.triangles.size(); ++t)
            for (int j = 0; j < 3; ++j)
            {
                EXPECT_EQ(lb.triangles[t].vertexIndex[j], la.triangles[t].vertexIndex[j]);
                EXPECT_EQ(lb.triangles[t].uv[j].u, la.triangles[t].uv[j].u);
                EXPECT_EQ(lb.triangles[t].uv[j].v, la.triangles[t].uv[j].v);
            }
        for (std::size_t v = 0; v < la.vertices.size(); ++v)
        {
            const AbcPiecesVertex& va = la.vertices[v];
            const AbcPiecesVertex& vb = lb.vertices[v];
            EXPECT_EQ(std::make_tuple(vb.position.x, vb.position.y, vb.position.z, vb.normal.x,
                                      vb.normal.y, vb.normal.z),
                      std::make_tuple(va.position.x, va.position.y, va.position.z, va.normal.x,
                                      va.normal.y, va.normal.z))
                << Text(a.name) << " vertex " << v;
            // The expected weights are computed from the file's vertex, not read from the export,
            // so the two sides stay independent.
            const VertexBones hundredths = HundredthWeights(va);
            for (std::size_t w = 0; w < 4; ++w)
            {
                // A negative bone ends the list, and its slot is then the number of weights in
                // use. With bones {5, 2, -1, -1}, slots 0 and 1 are compared, and at slot 2 the
                // exported count must be 2.
                if (hundredths.bones[w] < 0)
                {
                    EXPECT_EQ(vb.weightCount, w);
                    break;
                }
                // Fatal, because the next lines read slot w, which has to be one the exported
                // vertex really uses.
                ASSERT_LT(w, vb.weightCount);
                EXPECT_EQ(vb.weights[w].node, static_cast<std::uint32_t>(hundredths.bones[w]));
                // The bias is a float fraction, so it is rounded and not cut off: a bias near 0.29
                // times 100 may land just below 29, and a cast would make it 28.
                EXPECT_EQ(std::lround(vb.weights[w].bias * 100), hundredths.weights[w]);
            }
        }
    }
}

// The file's list may be longer than the export's, since the import joins the child model's
// animations to it. Only the first ownAnimations entries are compared, and the export must hold
// exactly that many.
TEST_P(ExportRoundTrip, OwnAnimationsKeepTheirKeyTimesStringsAndSettings)
{
    const CAbcPiecesModel& out = *m_outcome.model;
    const std::size_t own = GetParam().ownAnimations;
    ASSERT_EQ(out.m_animations.size(), own);
    // One maximum over all keys of all animations, so the test makes a single check and can report
    // how close the result came.
    double largest = 0;
    for (std::size_t a = 0; a < own; ++a)
    {
        const AbcPiecesAnimation& fa = m_file.m_animations[a];
        const AbcPiecesAnimation& fb = out.m_animations[a];
        EXPECT_EQ(Text(fb.name), Text(fa.name));
        EXPECT_EQ(fb.interpolationMs, fa.interpolationMs);
        EXPECT_EQ(std::make_tuple(fb.dims.x, fb.dims.y, fb.dims.z),
                  std::make_tuple(fa.dims.x, fa.dims.y, fa.dims.z));
        ASSERT_EQ(fb.keys.size(), fa.keys.size());
        for (std::size_t k = 0; k < fa.keys.size(); ++k)
        {
            // Key times must match exactly, with no tolerance, unlike the transforms below.
            EXPECT_EQ(fb.keys[k].timeMs, fa.keys[k].timeMs) << Text(fa.name) << " key " << k;
            EXPECT_EQ(Text(fb.keys[k].command), Text(fa.keys[k].command));
        }
        ASSERT_EQ(fb.transforms.size(), fa.transforms.size());
        for (std::size_t i = 0; i < fa.transforms.size(); ++i)
        {
            const AbcTransform& ta = fa.transforms[i];
            const AbcTransform& tb = fb.transforms[i];
            // Only the file's rotation is normalised, as the export writes its own in that form
            // already. Without this, a rotation stored with a negative w would differ in sign in
            // all its components although it is the same rotation.
            const Quaternion qa = Normalised(ta.rotation);
            for (const double d :
                 {ta.position.x - tb.position.x, ta.position.y - tb.position.y,
                  ta.position.z - tb.position.z, qa.x - tb.rotation.x, qa.y - tb.rotation.y,
                  qa.z - tb.rotation.z, qa.w - tb.rotation.w})
                largest = std::max(largest, std::fabs(d));
        }
    }
    RecordProperty("largest_key_difference", Number(largest));
    // A small tolerance is needed because the host's rotation keys hold three numbers, not a
    // quaternion, so a rotation is converted on the way in and again on the way out. The limit
    // applies alike to position and to quaternion components.
    EXPECT_LE(largest, 7e-6);
}

// One mesh moved in the modeller: only its vertices and their weights' offsets differ from the
// export of the unedited import.
TEST_P(ExportRoundTrip, AnEditedMeshChangesOnlyItsVerticesAndOffsets)
{
    // The same index picks the mesh in the host model and the piece in the export, so it relies on
    // pieces keeping their order.
    constexpr int kMoved = 1;
    msMesh* mesh = msModel_GetMeshAt(m_host.get(), kMoved);
    for (int v = 0; v < msMesh_GetVertexCount(mesh); ++v)
    {
        msVertex* vertex = msMesh_GetVertexAt(mesh, v);
        msVec3 position;
        // The position is copied out, so the change counts only once it is set again.
        msVertex_GetVertex(vertex, position);
        position[1] += 2.5f;
        msVertex_SetVertex(vertex, position);
    }
    // The edit is the only thing done to the host model since SetUp, so m_outcome serves as the
    // unedited export to compare with.
    ExportOutcome edited = Export();
    ASSERT_TRUE(edited.Exported()) << edited.problem;
    AbcPiecesLod& movedLod = edited.model->m_pieces[kMoved].lods[0];
    const AbcPiecesLod& kept = m_outcome.model->m_pieces[kMoved].lods[0];
    ASSERT_EQ(movedLod.vertices.size(), kept.vertices.size());
    for (std::size_t v = 0; v < kept.vertices.size(); ++v)
    {
        AbcPiecesVertex& moved = movedLod.vertices[v];
        // Exact equality works because the same float addition is done on both sides, here and in
        // the edit above.
        EXPECT_EQ(moved.position.y, kept.vertices[v].position.y + 2.5f) << v;
        ASSERT_EQ(moved.weightCount, kept.vertices[v].weightCount);
        // The checked differences are undone one by one, position first and then offsets, so that
        // the comparison of written bytes at the end shows any other change.
        moved.position = kept.vertices[v].position;
        for (std::size_t w = 0; w < moved.weightCount; ++w)
        {
            // An unchanged offset would mean that the old one was kept, not worked out again from
            // the moved vertex.
            EXPECT_NE(moved.weights[w].offset.y, kept.vertices[v].weights[w].offset.y);
            moved.weights[w].offset = kept.vertices[v].weights[w].offset;
        }
    }
    // With the moved vertices put back, the whole file is the same.
    EXPECT_EQ(CAbcPiecesWriter(*edited.model).Write(), CAbcPiecesWriter(*m_outcome.model).Write());
}

// The case's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ExportRoundTrip,
                         ::testing::Values(Case{"sample12", SampleBytes, 2},
                                           Case{"rich", RichBytes, 2}),
                         [](const ::testing::TestParamInfo<Case>& info)
                         { return std::string(info.param.name); });

} // namespace
