// The joints of a version-6 file: the rest and the keys from the node tracks, as the rest-pose
// bake builds its matrices, turned half round y as the meshes are; every vertex follows its node.
#include "abc/AbcModel.h"
#include "convert/MeshBuilder.h"
#include "convert/NodeMatrix.h"
#include "convert/NodeTree.h"
#include "convert/joints/JointBuilder.h"
#include "convert/joints/JointPlanSteps.h"

#include <utility>

namespace
{

// H * M * H with the half turn H = diag(-1, 1, -1): an element changes sign when exactly one of
// its row and column is x's or z's.
RigidTransform HalfTurned(const Matrix4& m)
{
    const double h[4] = {-1, 1, -1, 1};
    RigidTransform out;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = h[i] * h[j] * m(i, j);
        out.t[i] = h[i] * m(i, 3);
    }
    return out;
}

RigidTransform RestOf(const AbcNodeTrack& track)
{
    const AbcTransform& first = track.transforms[0];
    const Quaternion& second =
        track.transforms.size() > 1 ? track.transforms[1].rotation : first.rotation;
    return HalfTurned(NodeLocalMatrix(BlendAtKeyFrameZero(first.rotation, second), first.position));
}

bool IsPlain(const Vec3& scale, const Vec3& offset)
{
    return scale.x == 1 && scale.y == 1 && scale.z == 1 && offset.x == 0 && offset.y == 0 &&
           offset.z == 0;
}

// Vertex frames, and a scale or offset of the vertices, move vertices in ways a joint cannot.
bool HasVertexMotion(const NodeTreeEntry& entry)
{
    const AbcNode& node = *entry.node;
    if (node.track && !IsPlain(node.track->vertexScale, node.track->vertexOffset))
        return true;
    for (const AbcNodeTrack* track : entry.tracks)
        if (node.wordCount != 0 && !track->frames.empty())
            return true;
    return false;
}

void NoteMotionLeftOut(const std::vector<NodeTreeEntry>& tree, JointPlan& plan)
{
    std::string names;
    std::uint64_t count = 0;
    for (const NodeTreeEntry& entry : tree)
    {
        if (!HasVertexMotion(entry))
            continue;
        names += (names.empty() ? "" : ", ") + std::string(entry.node->name.text.GetString());
        ++count;
    }
    if (count == 0)
        return;
    plan.warnings.push_back({WarningKind::JointMotionLeftOut, names, 0, count});
    plan.comment += "Not in the joints' motion (vertex frames, vertex scale or offset): " + names +
                    kCommentLineEnd;
}

} // namespace

JointPlan PlanGeometryJoints(const CAbcModel& model, const std::vector<std::size_t>& animations)
{
    JointPlan plan;
    const std::vector<NodeTreeEntry> tree = FlatNodeTree(model);
    if (tree.size() > kMaxJoints)
    {
        plan.warnings.push_back({WarningKind::TooManyJoints, {}, 0, tree.size()});
        return plan;
    }

    // Without a first keyframe the bake leaves the vertices as read: every joint rests at the
    // identity.
    const bool posed = model.m_animationCount != 0 && model.m_animations[0].keyFrameCount != 0;
    std::vector<JointNode> nodes(tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i)
    {
        nodes[i].name = tree[i].node->name.text.GetString();
        nodes[i].parent = tree[i].parent;
        if (posed)
            nodes[i].rest = RestOf(*tree[i].tracks[0]);
        if (!IsFinite(nodes[i].rest))
        {
            plan.warnings.push_back({WarningKind::UnusableJointTransform, nodes[i].name});
            return plan;
        }
    }

    std::vector<TimelineAnimation> placed;
    for (const std::size_t a : animations)
    {
        const AbcAnimation& animation = model.m_animations[a];
        TimelineAnimation& entry = placed.emplace_back();
        entry.name = animation.name.text.GetString();
        for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
            entry.milliseconds.push_back(animation.keyFrames[k].value);
    }
    const Timeline timeline = PlaceTimeline(placed, plan);
    NoteMotionLeftOut(tree, plan);

    std::vector<RigidTransform> inverses;
    if (!StartJoints(nodes, timeline, plan, inverses))
        return plan;
    for (std::size_t c = 0; c < animations.size(); ++c)
    {
        const AbcAnimation& animation = model.m_animations[animations[c]];
        for (std::size_t i = 0; i < tree.size(); ++i)
        {
            const AbcNodeTrack& track = *tree[i].tracks[animations[c]];
            for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
            {
                const AbcTransform& t = track.transforms[k];
                if (!AddKey(plan, i, inverses[i],
                            HalfTurned(NodeLocalMatrix(t.rotation, t.position)),
                            timeline.keyFrames[c][k], nodes[i].name))
                    return plan;
            }
        }
    }

    const CMeshBuilder::TrianglesByIndex owned = CMeshBuilder::CountTrianglesByIndex(model);
    for (std::size_t i = 0; i < tree.size(); ++i)
    {
        const std::uint16_t index = tree[i].node->index;
        const std::size_t vertices =
            index < owned.count.size() ? std::size_t{owned.count[index]} * 3 : 0;
        MeshBones mesh;
        mesh.count = vertices;
        mesh.shared = OneBone(static_cast<int>(i));
        plan.meshes.push_back(std::move(mesh));
    }
    plan.joints = true;
    return plan;
}
