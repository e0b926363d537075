// The joints of a file of pieces: the rest of each node from the bind matrices, the keys as
// stored relative to the parent, and the vertices' weights.
#include "abc/AbcPiecesModel.h"
#include "convert/ConvertedSpace.h"
#include "convert/SharedCorners.h"
#include "convert/joints/JointBuilder.h"
#include "convert/joints/JointPlanSteps.h"

#include <cmath>

namespace
{

RigidTransform ConvertedBind(const AbcPiecesNode& node)
{
    return FromMatrix(ConvertedMatrix(node.bind));
}

// T(position) * R(rotation), converted; a rotation of all zeros stands for none.
RigidTransform KeyTransform(const AbcTransform& stored)
{
    RigidTransform out;
    const Vec3 p = ConvertedVector(stored.position);
    out.t = {p.x, p.y, p.z};
    const Quaternion q = ConvertedRotation(stored.rotation);
    // Squaring in double keeps small components: 1e-30 squared is 1e-60, which a float would hold
    // as zero. The length then scales the quaternion to unit length.
    const double length =
        std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
    if (length > 0)
        out.r = RotationOfQuaternion(q.x / length, q.y / length, q.z / length, q.w / length);
    return out;
}

// Each node's rest relative to its parent, inverse(parent bind) * bind; false, with the node
// named, for a bind that is not a finite, invertible map.
bool RestTransforms(const CAbcPiecesModel& model, std::vector<RigidTransform>& rest,
                    JointPlan& plan)
{
    const std::size_t count = model.m_nodes.size();
    std::vector<RigidTransform> bind(count), inverse(count);
    rest.resize(count);
    // A parent must come before its children, because its inverse is read from the same array that
    // this loop fills.
    for (std::size_t i = 0; i < count; ++i)
    {
        const AbcPiecesNode& node = model.m_nodes[i];
        bind[i] = ConvertedBind(node);
        // Every bind is inverted, even that of a node without children, so an unusable one is
        // found here and not only when a child needs it.
        if (!InvertAffine(bind[i], inverse[i]))
        {
            plan.warnings.push_back(
                {WarningKind::UnusableJointTransform, node.name.text.GetString()});
            return false;
        }
        // With unrotated binds at (0, 10, 0) for the parent and (0, 15, 0) for the child, the
        // child's rest is (0, 5, 0). A root has no parent to take out and keeps its own bind.
        rest[i] = UnitColumns(
            node.parent < 0 ? bind[i]
                            : Multiply(inverse[static_cast<std::size_t>(node.parent)], bind[i]));
    }
    return true;
}

void AddVertexBones(const CAbcPiecesModel& model, std::uint32_t lod, JointPlan& plan)
{
    for (const AbcPiecesPiece& piece : model.m_pieces)
    {
        // The entry is added before the level is checked: AddJoints pairs entries with host meshes
        // by position, so a piece without this level must still hold its place. Its entry stays
        // empty and binds no vertices.
        MeshBones& mesh = plan.meshes.emplace_back();
        if (lod >= piece.lods.size())
            continue;
        const AbcPiecesLod& level = piece.lods[lod];
        // The mesh builder shares the vertices of an import with joints in the same way.
        const LevelVertices vertices = PlanLevelVertices(level, true);
        mesh.each.reserve(vertices.fileVertex.size());
        mesh.fileIndex.reserve(vertices.fileVertex.size());
        // Goes through the built vertices, not the file's, so a file vertex that was split appears
        // once for each copy, with the same weights and file index.
        for (const std::uint16_t v : vertices.fileVertex)
        {
            mesh.each.push_back(HundredthWeights(level.vertices[v]));
            mesh.fileIndex.push_back(v);
        }
    }
}

} // namespace

// Each early return leaves plan.joints false, and AddJoints then passes on the warnings without
// touching the host model. The timeline comes before the joints and the joints before their keys,
// since each stage uses the result of the one before.
JointPlan PlanPiecesJoints(const CAbcPiecesModel& model, std::uint32_t lod,
                           const std::vector<std::size_t>& animations)
{
    JointPlan plan;
    const std::size_t count = model.m_nodes.size();
    // Exactly 128 nodes still pass: their indices run from 0 to 127, the top of a signed byte.
    if (count > kMaxJoints)
    {
        plan.warnings.push_back({WarningKind::TooManyJoints, {}, 0, count});
        return plan;
    }
    std::vector<RigidTransform> rest;
    if (!RestTransforms(model, rest, plan))
        return plan;

    // Entries follow the order of `animations`, so position c means the same animation here, in
    // timeline.keyFrames and in the key loop below.
    std::vector<TimelineAnimation> placed;
    for (const std::size_t a : animations)
    {
        const AbcPiecesAnimation& animation = model.m_animations[a];
        TimelineAnimation& entry = placed.emplace_back();
        entry.name = animation.name.text.GetString();
        for (const AbcPiecesKey& key : animation.keys)
            entry.milliseconds.push_back(key.timeMs);
    }
    const Timeline timeline = PlaceTimeline(placed, plan);

    std::vector<JointNode> nodes(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        nodes[i].name = model.m_nodes[i].name.text.GetString();
        nodes[i].parent = model.m_nodes[i].parent;
        nodes[i].rest = rest[i];
    }
    std::vector<RigidTransform> inverses;
    if (!StartJoints(nodes, timeline, plan, inverses))
        return plan;
    for (std::size_t c = 0; c < animations.size(); ++c)
    {
        const AbcPiecesAnimation& animation = model.m_animations[animations[c]];
        const std::size_t keys = animation.keys.size();
        // The transforms are stored node by node, each with all its keys: with 3 keys, key 1 of
        // node 2 is at 2 * 3 + 1 = 7. Walking the animations in timeline order and k upwards
        // appends each joint's keys in time order.
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t k = 0; k < keys; ++k)
                if (!AddKey(plan, i, inverses[i], KeyTransform(animation.transforms[i * keys + k]),
                            timeline.keyFrames[c][k], nodes[i].name))
                    return plan;
    }
    AddVertexBones(model, lod, plan);
    // Set last, once nothing can fail any more.
    plan.joints = true;
    return plan;
}
