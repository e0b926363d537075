// The export of host models built in code: joints and meshes without a comment, a model without
// joints, and two animations on the timeline, each compared field by field.
#include "export/ExportPieces.h"
#include "export/RunExport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedReadFunctions.h"
#include "tests/export/HostModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr float kQuarter = static_cast<float>(std::numbers::pi / 2);
const double kHalfRoot2 = std::sqrt(0.5);

ExportOutcome Export(const host::Model& built)
{
    HostModelPtr model = MakeHostModel();
    built.Build(model.get());
    static const msReadFunctions functions = LinkedReadFunctions();
    return RunExport(model.get(), {&functions, {}});
}

std::string Text(const AbcString& s)
{
    return std::string(s.text.Bytes());
}

void ExpectVec(const Vec3& v, double x, double y, double z, double tolerance = 1e-6)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

void ExpectQuat(const Quaternion& q, double x, double y, double z, double w)
{
    EXPECT_NEAR(q.x, x, 1e-6);
    EXPECT_NEAR(q.y, y, 1e-6);
    EXPECT_NEAR(q.z, z, 1e-6);
    EXPECT_NEAR(q.w, w, 1e-6);
}

// A root at (1, 2, 3) and an arm one up from it, turned a quarter about z; three vertices: on the
// root, on the arm, and 60/40 between them.
host::Model TwoJoints()
{
    host::Model m;
    m.materials = {"skin", "cloth"};
    host::Vertex a{{1, 0, 0}, {0.25f, 0.5f}, 0};
    host::Vertex b{{0, 2, 0}, {0.75f, 0.5f}, 1};
    host::Vertex c{{0, 0, 3}, {0.5f, 1}, 0, {1, -1, -1}, {60, 40, 0}};
    m.meshes.push_back(host::Triangle3("body", {a, b, c}));
    m.meshes[0].material = 1;
    m.joints = {{"root", "", {1, 2, 3}, {0, 0, 0}, {}, {}},
                {"arm", "root", {0, 1, 0}, {0, 0, kQuarter}, {}, {}}};
    return m;
}

} // namespace

TEST(ExportModel, JointsAndMeshesWithoutAComment)
{
    const ExportOutcome outcome = Export(TwoJoints());
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    EXPECT_TRUE(outcome.warnings.empty());
    const CAbcPiecesModel& model = *outcome.model;

    ASSERT_EQ(model.m_nodes.size(), 2u);
    const AbcPiecesNode& root = model.m_nodes[0];
    const AbcPiecesNode& arm = model.m_nodes[1];
    EXPECT_EQ(Text(root.name), "root");
    EXPECT_EQ(Text(arm.name), "arm");
    EXPECT_EQ(root.flags, 1);
    EXPECT_EQ(arm.flags, 0);
    EXPECT_EQ(root.parent, -1);
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(root.childCount, 1u);
    EXPECT_EQ(arm.childCount, 0u);
    EXPECT_EQ(arm.index, 1);
    // The binds in the file's space: x negated, and the rotation seen in the mirror.
    const float rootBind[16] = {1, 0, 0, -1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
    const float armBind[16] = {0, 1, 0, -1, -1, 0, 0, 3, 0, 0, 1, 3, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(root.bind[i], rootBind[i], 1e-6) << i;
        EXPECT_NEAR(arm.bind[i], armBind[i], 1e-6) << i;
    }

    ASSERT_EQ(model.m_pieces.size(), 1u);
    const AbcPiecesPiece& piece = model.m_pieces[0];
    EXPECT_EQ(Text(piece.name), "body");
    EXPECT_EQ(piece.textureIndex, 1);
    EXPECT_EQ(piece.specularPower, 5);
    EXPECT_EQ(piece.specularScale, 1);
    EXPECT_EQ(piece.lodWeight, 1);
    ASSERT_EQ(piece.lods.size(), 1u);
    const AbcPiecesLod& lod = piece.lods[0];
    ASSERT_EQ(lod.vertices.size(), 3u);
    ASSERT_EQ(lod.triangles.size(), 1u);
    // New vertices in order of first use; the corners back in the file's order.
    EXPECT_EQ(lod.triangles[0].vertexIndex[0], 2);
    EXPECT_EQ(lod.triangles[0].vertexIndex[1], 1);
    EXPECT_EQ(lod.triangles[0].vertexIndex[2], 0);
    EXPECT_EQ(lod.triangles[0].uv[0].u, 0.5f);
    EXPECT_EQ(lod.triangles[0].uv[0].v, 1.0f);
    EXPECT_EQ(lod.triangles[0].uv[2].u, 0.25f);
    ExpectVec(lod.vertices[0].position, -1, 0, 0, 0);
    ExpectVec(lod.vertices[0].normal, 0, 0, 1, 0);
    ExpectVec(lod.vertices[2].normal, -1, 0, 0, 0);
    for (const AbcPiecesVertex& v : lod.vertices)
        EXPECT_EQ(v.lodLink, 0xCDCD);

    ASSERT_EQ(lod.vertices[0].weightCount, 1);
    EXPECT_EQ(lod.vertices[0].weights[0].node, 0u);
    EXPECT_EQ(lod.vertices[0].weights[0].bias, 1.0f);
    ExpectVec(lod.vertices[0].weights[0].offset, 0, -2,
              -3); // (-1, 0, 0) less the root's (-1, 2, 3)
    ASSERT_EQ(lod.vertices[1].weightCount, 1);
    EXPECT_EQ(lod.vertices[1].weights[0].node, 1u);
    // (0, 2, 0) in the arm's space: B^-1 P with B the arm's bind above.
    ExpectVec(lod.vertices[1].weights[0].offset, 1, 1, -3);
    const AbcPiecesVertex& shared = lod.vertices[2];
    ASSERT_EQ(shared.weightCount, 2);
    EXPECT_EQ(shared.weights[0].node, 0u);
    EXPECT_FLOAT_EQ(shared.weights[0].bias, 0.6f);
    EXPECT_EQ(shared.weights[1].node, 1u);
    EXPECT_FLOAT_EQ(shared.weights[1].bias, 0.4f);
    ExpectVec(shared.weights[0].offset, 0.6, -1.2, 0);
    ExpectVec(shared.weights[1].offset, 0.4 * 3, 0.4 * 1, 0);

    // No keys at all: one animation of the rest at 0 ms.
    ASSERT_EQ(model.m_animations.size(), 1u);
    const AbcPiecesAnimation& base = model.m_animations[0];
    EXPECT_EQ(Text(base.name), "base");
    ASSERT_EQ(base.keys.size(), 1u);
    EXPECT_EQ(base.keys[0].timeMs, 0u);
    EXPECT_EQ(base.interpolationMs, 200u);
    EXPECT_EQ(base.unknown, 0xFFFFFFFFu);
    ExpectVec(base.dims, 0.5, 1, 1.5);
    ASSERT_EQ(base.transforms.size(), 2u);
    ExpectVec(base.transforms[0].position, -1, 2, 3);
    ExpectQuat(base.transforms[0].rotation, 0, 0, 0, 1);
    ExpectVec(base.transforms[1].position, 0, 1, 0);
    ExpectQuat(base.transforms[1].rotation, 0, 0, -kHalfRoot2, kHalfRoot2);

    ASSERT_EQ(model.m_animBindings.size(), 1u);
    ASSERT_EQ(model.m_animBindings[0].size(), 1u);
    EXPECT_EQ(Text(model.m_animBindings[0][0].animation), "base");
    ExpectVec(model.m_animBindings[0][0].translation, 0, 0, 0, 0);
    ASSERT_EQ(model.m_childModels.size(), 1u);
    EXPECT_EQ(model.m_childModels[0].id, 0u);
    ASSERT_EQ(model.m_childModels[0].transforms.size(), 2u);
    EXPECT_EQ(model.m_childModels[0].transforms[1].rotation.w, 1.0f);
    EXPECT_TRUE(model.m_sockets.empty());
    EXPECT_TRUE(model.m_weightSets.empty());

    const AbcPiecesHeader& h = model.m_header;
    EXPECT_EQ(h.version, 12u);
    EXPECT_EQ(h.nodeCount, 2u);
    EXPECT_EQ(h.pieceCount, 1u);
    EXPECT_EQ(h.lodCount, 1u);
    EXPECT_EQ(h.triangleCount, 1u);
    EXPECT_EQ(h.vertexCount, 3u);
    EXPECT_EQ(h.weightCount, 4u);
    EXPECT_EQ(h.keyFrameCount, 1u);
    EXPECT_EQ(h.animationCount, 1u);
    EXPECT_EQ(h.childModelCount, 1u);
    EXPECT_EQ(h.stringCount, 3u); // root, arm, base
    EXPECT_EQ(h.stringLengths, 11u);
    EXPECT_EQ(h.command.length, 0);
    EXPECT_FLOAT_EQ(h.radius, 3);
    EXPECT_TRUE(h.lodDistances.empty());
}

TEST(ExportModel, WithoutJointsEveryVertexIsOnOneRoot)
{
    host::Model m;
    m.meshes.push_back(host::Triangle3(
        "plain", {host::Vertex{{1, 2, 3}}, host::Vertex{{4, 5, 6}}, host::Vertex{{-1, 0, 0}}}));
    const ExportOutcome outcome = Export(m);
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    const CAbcPiecesModel& model = *outcome.model;
    ASSERT_EQ(model.m_nodes.size(), 1u);
    EXPECT_EQ(Text(model.m_nodes[0].name), "root");
    EXPECT_EQ(model.m_nodes[0].flags, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(model.m_nodes[0].bind[i], i % 5 == 0 ? 1.0f : 0.0f);
    EXPECT_EQ(model.m_pieces[0].textureIndex, 0);
    for (const AbcPiecesVertex& v : model.m_pieces[0].lods[0].vertices)
    {
        ASSERT_EQ(v.weightCount, 1);
        EXPECT_EQ(v.weights[0].node, 0u);
        EXPECT_EQ(v.weights[0].bias, 1.0f);
        ExpectVec(v.weights[0].offset, v.position.x, v.position.y, v.position.z, 0);
    }
    ASSERT_EQ(model.m_animations.size(), 1u);
    ASSERT_EQ(model.m_animations[0].transforms.size(), 1u);
    ExpectQuat(model.m_animations[0].transforms[0].rotation, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(model.m_header.radius, std::sqrt(77.0f));
}

TEST(ExportModel, TwoAnimationsOnTheTimeline)
{
    host::Model m = TwoJoints();
    m.totalFrames = 10;
    m.comment = "Animations at 30 frames a second:\r\n1-3 walk\r\n4-10 run\r\n";
    host::Joint& root = m.joints[0];
    // Frame 3.4 is past walk's last frame but within its half frame of slack.
    // The host may hold a joint's keys out of frame order.
    root.positionKeys = {{4, {0, 1, 0}}, {1, {0, 0, 0}}, {10, {0, 2, 0}}, {3.4f, {2.4f, 0, 0}}};
    root.rotationKeys = {{1, {0, 0, 0}}, {3.4f, {0, 0, kQuarter}}};
    m.joints[1].rotationKeys = {{2.5f, {0, 0, kQuarter}}};
    const ExportOutcome outcome = Export(m);
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    const CAbcPiecesModel& model = *outcome.model;
    ASSERT_EQ(model.m_animations.size(), 2u);
    const AbcPiecesAnimation& walk = model.m_animations[0];
    const AbcPiecesAnimation& run = model.m_animations[1];
    EXPECT_EQ(Text(walk.name), "walk");
    EXPECT_EQ(Text(run.name), "run");
    ASSERT_EQ(walk.keys.size(), 3u);
    EXPECT_EQ(walk.keys[0].timeMs, 0u);
    EXPECT_EQ(walk.keys[1].timeMs, 50u);
    EXPECT_EQ(walk.keys[2].timeMs, 80u);
    ASSERT_EQ(run.keys.size(), 2u);
    EXPECT_EQ(run.keys[0].timeMs, 0u);
    EXPECT_EQ(run.keys[1].timeMs, 200u);

    // The root at 2.5, between its keys at 1 and 3.4: 0.625 of the way.
    const AbcTransform& between = walk.transforms[1];
    ExpectVec(between.position, -2.5, 2, 3);
    const double angle = 0.625 * std::numbers::pi / 2;
    ExpectQuat(between.rotation, 0, 0, -std::sin(angle / 2), std::cos(angle / 2));
    // The arm holds its one key before and after it, a half turn on its rest's quarter: w is 0,
    // and the first component that is not is made positive.
    for (std::size_t k = 0; k < 3; ++k)
        ExpectQuat(walk.transforms[3 + k].rotation, 0, 0, 1, 0);
    // In run the arm has no key: it holds its rest; the root's position keys of run alone.
    ExpectQuat(run.transforms[2].rotation, 0, 0, -kHalfRoot2, kHalfRoot2);
    ExpectVec(run.transforms[0].position, -1, 3, 3);
    ExpectVec(run.transforms[1].position, -1, 4, 3);
    ExpectQuat(run.transforms[1].rotation, 0, 0, 0, 1);

    ASSERT_EQ(model.m_animBindings[0].size(), 2u);
    EXPECT_EQ(Text(model.m_animBindings[0][1].animation), "run");
    EXPECT_EQ(model.m_header.keyFrameCount, 5u);
}

TEST(ExportModel, AModelWithoutJointsKeepsItsJson)
{
    HostModelPtr model = MakeHostModel();
    msMesh* mesh = msModel_GetMeshAt(model.get(), msModel_AddMesh(model.get()));
    for (int v = 0; v < 3; ++v)
        msMesh_AddVertex(mesh);
    msMesh_AddVertexNormal(mesh);
    msMesh_AddTriangle(mesh);
    const std::string before = msHost_JsonText(model.get());
    const msReadFunctions functions = LinkedReadFunctions();
    const ExportOutcome outcome = RunExport(model.get(), {&functions, {}});
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    EXPECT_EQ(msHost_JsonText(model.get()), before);
}

TEST(ExportModel, VerticesGroupBackByTheIndexTheImportLeft)
{
    // Host vertices 1 and 2 were one file vertex (index 0, extra 1); 0 and 4 both carry index 2
    // but 4 was moved (an edited seam); 3 carries none; 5, of index 1, is used by no triangle.
    host::Model m;
    host::Mesh& mesh = m.meshes.emplace_back();
    mesh.name = "seam";
    const std::array<unsigned int, 6> extras = {3, 1, 1, 0, 3, 2};
    const std::array<float, 6> xs = {0, 1, 1, 2, 5, 9};
    for (std::size_t v = 0; v < 6; ++v)
        mesh.vertices.push_back(
            {{xs[v], 0, 0}, {0, static_cast<float>(v)}, -1, {-1, -1, -1}, {}, extras[v]});
    mesh.normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}};
    mesh.triangles = {{{3, 1, 0}, {0, 1, 2}}, {{2, 4, 0}, {3, 4, 5}}};
    const ExportOutcome outcome = Export(m);
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    const AbcPiecesLod& lod = outcome.model->m_pieces[0].lods[0];
    // The carried indices first, in their order, then the new vertices in order of first use.
    ASSERT_EQ(lod.vertices.size(), 4u);
    EXPECT_EQ(lod.vertices[0].position.x, -1.0f);
    EXPECT_EQ(lod.vertices[1].position.x, -0.0f);
    EXPECT_EQ(lod.vertices[2].position.x, -2.0f);
    EXPECT_EQ(lod.vertices[3].position.x, -5.0f);
    // The shared vertex's normal is that of its first corner: triangle 0, corner 1.
    ExpectVec(lod.vertices[0].normal, 0, 1, 0, 0);
    EXPECT_EQ(lod.triangles[0].vertexIndex[0], 1);
    EXPECT_EQ(lod.triangles[0].vertexIndex[1], 0);
    EXPECT_EQ(lod.triangles[0].vertexIndex[2], 2);
    EXPECT_EQ(lod.triangles[1].vertexIndex[0], 1);
    EXPECT_EQ(lod.triangles[1].vertexIndex[1], 3);
    EXPECT_EQ(lod.triangles[1].vertexIndex[2], 0);
    // Each corner keeps its own host vertex's uv, though two host vertices became one.
    EXPECT_EQ(lod.triangles[1].uv[2].v, 2.0f);
    EXPECT_EQ(lod.triangles[0].uv[1].v, 1.0f);
}

TEST(ExportModel, InfluencesAsTheModellerReadsThem)
{
    struct Case
    {
        const char* name;
        SnapshotVertex vertex;
        std::vector<Influence> expected;
    };
    auto vertex = [](int bone, std::array<int, 3> more, std::array<int, 3> weights)
    {
        SnapshotVertex v;
        v.bone = bone;
        v.moreBones = more;
        v.weights = weights;
        return v;
    };
    const std::vector<Case> cases = {
        {"no bone", vertex(-1, {-1, -1, -1}, {}), {{-1, 100}}},
        {"weights of nothing", vertex(2, {3, -1, -1}, {0, 0, 0}), {{2, 100}}},
        {"one bone", vertex(2, {-1, -1, -1}, {100, 0, 0}), {{2, 100}}},
        {"two bones", vertex(2, {3, -1, -1}, {70, 30, 0}), {{2, 70}, {3, 30}}},
        {"four bones", vertex(0, {1, 2, 3}, {40, 30, 20}), {{0, 40}, {1, 30}, {2, 20}, {3, 10}}},
        {"the fourth takes nothing",
         vertex(0, {1, 2, 3}, {50, 30, 20}),
         {{0, 50}, {1, 30}, {2, 20}}},
        {"counting stops at a zero", vertex(0, {1, 2, 3}, {50, 0, 20}), {{0, 50}}},
        {"counting stops at a missing bone", vertex(0, {-1, 2, 3}, {50, 30, 20}), {{0, 50}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfluencesOf(c.vertex), c.expected) << c.name;
}
