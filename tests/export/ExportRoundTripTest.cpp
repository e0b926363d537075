// The version-12 sample imported with joints and exported again, compared with the file as
// loaded. The import gives every corner a host vertex of its own and leaves no file index in
// the vertex extra, so the export's vertices are the file's corners, in order of first use:
// each corner is compared with the file vertex it names. Nodes come back in the file's order
// with their names and binds, animations with their key times and transforms: the sample's own
// and those of the child model it names, which the import joins to them (without the carried
// block every timeline line is taken for the model's own).
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "convert/joints/JointPlanSteps.h"
#include "export/RunExport.h"
#include "import/RunImport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"
#include "modellib/LinkedReadFunctions.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace
{

std::string Text(const AbcString& s)
{
    return std::string(s.text.Bytes());
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// The stored rotation as the export writes one: unit length, w >= 0.
Quaternion Normalised(const Quaternion& q)
{
    const double length =
        std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
    const double sign = q.w < 0 ? -1 : 1;
    return {static_cast<float>(q.x * sign / length), static_cast<float>(q.y * sign / length),
            static_cast<float>(q.z * sign / length), static_cast<float>(q.w * sign / length)};
}

class ExportRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const msJointFunctions joints = LinkedJointFunctions();
        ImportOptions options;
        options.joints = true;
        options.jointFunctions = &joints;
        const ImportOutcome imported = RunImport(ImportInput::Streamed(VORNICK_SAMPLE12_PATH),
                                                 options, {m_geometry, m_file}, m_host.get());
        ASSERT_TRUE(imported.Imported()) << ImportMessage(imported);
        const msReadFunctions readers = LinkedReadFunctions();
        m_before = msHost_JsonText(m_host.get());
        m_outcome = RunExport(m_host.get(), {&readers, {}});
        ASSERT_TRUE(m_outcome.Exported()) << m_outcome.problem;
    }

    CAbcModel m_geometry;
    CAbcPiecesModel m_file;
    HostModelPtr m_host = MakeHostModel();
    ExportOutcome m_outcome;
    std::string m_before;
};

TEST_F(ExportRoundTrip, TheHostModelIsOnlyRead)
{
    EXPECT_EQ(msHost_JsonText(m_host.get()), m_before);
}

TEST_F(ExportRoundTrip, NodesComeBackWithTheirNamesTreeAndBinds)
{
    const CAbcPiecesModel& out = *m_outcome.model;
    ASSERT_EQ(out.m_nodes.size(), m_file.m_nodes.size());
    double largest = 0;
    for (std::size_t n = 0; n < m_file.m_nodes.size(); ++n)
    {
        const AbcPiecesNode& a = m_file.m_nodes[n];
        const AbcPiecesNode& b = out.m_nodes[n];
        EXPECT_EQ(Text(b.name), Text(a.name));
        EXPECT_EQ(b.parent, a.parent);
        EXPECT_EQ(b.childCount, a.childCount);
        EXPECT_EQ(b.index, n);
        // Without the carried flags: 1 on the root, 0 on the rest.
        EXPECT_EQ(b.flags, a.parent < 0 ? 1 : 0);
        for (int i = 0; i < 16; ++i)
            largest = std::max(largest, std::fabs(double{a.bind[i]} - b.bind[i]));
    }
    RecordProperty("largest_bind_difference", Number(largest));
    EXPECT_LE(largest, 3e-5);
}

TEST_F(ExportRoundTrip, EveryCornerKeepsItsVertexUvAndHundredthWeights)
{
    const CAbcPiecesModel& out = *m_outcome.model;
    ASSERT_EQ(out.m_pieces.size(), m_file.m_pieces.size());
    for (std::size_t p = 0; p < m_file.m_pieces.size(); ++p)
    {
        const AbcPiecesPiece& a = m_file.m_pieces[p];
        const AbcPiecesPiece& b = out.m_pieces[p];
        EXPECT_EQ(Text(b.name), Text(a.name));
        EXPECT_EQ(b.textureIndex, a.textureIndex);
        const AbcPiecesLod& la = a.lods[0];
        const AbcPiecesLod& lb = b.lods[0];
        ASSERT_EQ(lb.triangles.size(), la.triangles.size());
        EXPECT_EQ(lb.vertices.size(), 3 * la.triangles.size());
        for (std::size_t t = 0; t < la.triangles.size(); ++t)
            for (int j = 0; j < 3; ++j)
            {
                const AbcPiecesVertex& va = la.vertices[la.triangles[t].vertexIndex[j]];
                const AbcPiecesVertex& vb = lb.vertices[lb.triangles[t].vertexIndex[j]];
                EXPECT_EQ(lb.triangles[t].uv[j].u, la.triangles[t].uv[j].u);
                EXPECT_EQ(lb.triangles[t].uv[j].v, la.triangles[t].uv[j].v);
                EXPECT_EQ(vb.position.x, va.position.x);
                EXPECT_EQ(vb.position.y, va.position.y);
                EXPECT_EQ(vb.position.z, va.position.z);
                EXPECT_EQ(vb.normal.x, va.normal.x);
                EXPECT_EQ(vb.normal.y, va.normal.y);
                EXPECT_EQ(vb.normal.z, va.normal.z);
                const VertexBones hundredths = HundredthWeights(va);
                for (std::size_t w = 0; w < 4; ++w)
                {
                    if (hundredths.bones[w] < 0)
                    {
                        EXPECT_EQ(vb.weightCount, w);
                        break;
                    }
                    ASSERT_LT(w, vb.weightCount);
                    EXPECT_EQ(vb.weights[w].node, static_cast<std::uint32_t>(hundredths.bones[w]));
                    EXPECT_EQ(std::lround(vb.weights[w].bias * 100), hundredths.weights[w]);
                }
            }
    }
}

TEST_F(ExportRoundTrip, AnimationsKeepTheirKeyTimesAndTransforms)
{
    const CAbcPiecesModel& out = *m_outcome.model;
    ASSERT_EQ(out.m_animations.size(), m_file.m_animations.size());
    RecordProperty("animations", static_cast<int>(out.m_animations.size()));
    double largest = 0;
    for (std::size_t a = 0; a < m_file.m_animations.size(); ++a)
    {
        const AbcPiecesAnimation& fa = m_file.m_animations[a];
        const AbcPiecesAnimation& fb = out.m_animations[a];
        EXPECT_EQ(Text(fb.name), Text(fa.name));
        ASSERT_EQ(fb.keys.size(), fa.keys.size());
        for (std::size_t k = 0; k < fa.keys.size(); ++k)
            EXPECT_EQ(fb.keys[k].timeMs, fa.keys[k].timeMs) << Text(fa.name) << " key " << k;
        ASSERT_EQ(fb.transforms.size(), fa.transforms.size());
        for (std::size_t i = 0; i < fa.transforms.size(); ++i)
        {
            const AbcTransform& ta = fa.transforms[i];
            const AbcTransform& tb = fb.transforms[i];
            const Quaternion qa = Normalised(ta.rotation);
            for (const double d :
                 {ta.position.x - tb.position.x, ta.position.y - tb.position.y,
                  ta.position.z - tb.position.z, qa.x - tb.rotation.x, qa.y - tb.rotation.y,
                  qa.z - tb.rotation.z, qa.w - tb.rotation.w})
                largest = std::max(largest, std::fabs(d));
        }
    }
    RecordProperty("largest_key_difference", Number(largest));
    EXPECT_LE(largest, 7e-6);
}

} // namespace
