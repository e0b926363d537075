// The models an export refuses, as a table: each refusal's kind, a model, and no output.
#include "export/RunExport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedReadFunctions.h"
#include "tests/export/HostModelBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

// One row of the table: the export of model must end with status. The name only labels a failure,
// through SCOPED_TRACE.
struct RefusalCase
{
    const char* name;
    host::Model model;
    ExportStatus status;
};

// Only the first vertex takes the bone; the other two keep the builder's -1, which binds them to
// no joint. So OneMesh(0) is itself a case: it names joint 0 in a model that has none.
host::Model OneMesh(int bone = -1)
{
    host::Model m;
    m.meshes.push_back(host::Triangle3("mesh", {host::Vertex{{0, 0, 0}, {}, bone},
                                                host::Vertex{{1, 0, 0}}, host::Vertex{{0, 1, 0}}}));
    return m;
}

host::Model WithJoints(std::vector<host::Joint> joints, int bone = -1)
{
    host::Model m = OneMesh(bone);
    m.joints = std::move(joints);
    return m;
}

// The mesh already has one good triangle, three vertices and three normals, so index 3 is the
// first past the end of either list.
host::Model WithTriangle(host::Triangle t)
{
    host::Model m = OneMesh();
    m.meshes[0].triangles.push_back(t);
    return m;
}

// The first vertex keeps a valid main bone, 0, so only the extra bone can be at fault. The weights
// still add up to 100: a weight of 40 gives {60, 40, 0}.
host::Model WithMoreBone(int bone, int weight)
{
    host::Model m = WithJoints({{"root", "", {}, {}, {}, {}}}, 0);
    m.meshes[0].vertices[0].moreBones = {bone, -1, -1};
    m.meshes[0].vertices[0].weights = {100 - weight, weight, 0};
    return m;
}

} // namespace

TEST(ExportRefusal, Table)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The largest finite float. Either joint's position is finite alone, but the child's place in
    // the model is the sum of the two, which no float can hold.
    const float huge = std::numeric_limits<float>::max();
    host::Joint root{"root", "", {}, {}, {}, {}};
    host::Joint badKey = root;
    badKey.rotationKeys = {{1, {nan, 0, 0}}};
    const std::vector<RefusalCase> cases = {
        {"no mesh", host::Model{}, ExportStatus::NoMesh},
        {"bone past the joints", WithJoints({root}, 1), ExportStatus::NoSuchJoint},
        {"bone without joints", OneMesh(0), ExportStatus::NoSuchJoint},
        {"bone below -1", WithJoints({root}, -2), ExportStatus::NoSuchJoint},
        {"extra bone past the joints", WithMoreBone(3, 40), ExportStatus::NoSuchJoint},
        {"corner past the vertices", WithTriangle({{0, 1, 3}, {0, 1, 2}}),
         ExportStatus::BrokenTriangle},
        {"normal past the normals", WithTriangle({{0, 1, 2}, {0, 1, 3}}),
         ExportStatus::BrokenTriangle},
        {"rest not finite", WithJoints({{"root", "", {nan, 0, 0}, {}, {}, {}}}),
         ExportStatus::UnusableTransform},
        {"bind past the floats",
         WithJoints(
             {{"root", "", {huge, 0, 0}, {}, {}, {}}, {"a", "root", {huge, 0, 0}, {}, {}, {}}}),
         ExportStatus::UnusableTransform},
        {"key not finite", WithJoints({badKey}), ExportStatus::UnusableTransform},
        {"parents in a loop",
         WithJoints({root, {"a", "b", {}, {}, {}, {}}, {"b", "a", {}, {}, {}, {}}}),
         ExportStatus::JointLoop},
        {"its own parent", WithJoints({{"a", "a", {}, {}, {}, {}}}), ExportStatus::JointLoop},
        {"two roots", WithJoints({root, {"other", "", {}, {}, {}, {}}}),
         ExportStatus::SeveralRoots},
    };
    // RunExport takes the address of this table, so it must outlive the loop. The empty second
    // member passes no reader for a carried block.
    const msReadFunctions readers = LinkedReadFunctions();
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostModelPtr model = MakeHostModel();
        c.model.Build(model.get());
        const ExportOutcome outcome = RunExport(model.get(), {&readers, {}});
        EXPECT_EQ(outcome.status, c.status) << outcome.problem;
        EXPECT_FALSE(outcome.problem.empty());
        EXPECT_EQ(outcome.model, nullptr);
        EXPECT_TRUE(outcome.warnings.empty());
    }
}

// Vertex pair t lands at indices 2t and 2t+1, and no two positions are equal, so merging equal
// vertices could not lower the count.
TEST(ExportRefusal, TooManyVerticesForAPiece)
{
    host::Model m;
    host::Mesh& mesh = m.meshes.emplace_back();
    mesh.name = "big";
    mesh.normals = {{0, 0, 1}};
    // 65,536 vertices, each used: no piece can index them all.
    for (int t = 0; t < 65536 / 2; ++t)
    {
        mesh.vertices.push_back({{static_cast<float>(t), 0, 0}});
        mesh.vertices.push_back({{static_cast<float>(t), 1, 0}});
    }
    for (std::size_t v = 0; v + 2 < mesh.vertices.size(); v += 2)
        mesh.triangles.push_back(
            {{static_cast<msWord>(v), static_cast<msWord>(v + 1), static_cast<msWord>(v + 2)},
             {0, 0, 0}});
    // The loop above ends at v = 65532, whose triangle reaches vertex 65534. This one uses the
    // last vertex, 65535; without it only 65,535 vertices would be in use.
    mesh.triangles.push_back({{65533, 65534, 65535}, {0, 0, 0}});
    HostModelPtr model = MakeHostModel();
    m.Build(model.get());
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome outcome = RunExport(model.get(), {&readers, {}});
    EXPECT_EQ(outcome.status, ExportStatus::TooManyVertices) << outcome.problem;
}
