/*
 * Orders the joints as one tree of nodes and works out each node's rest and bind. BuildNodeTree
 * finds parents by name, gathers children and roots, walks down from the single root to number the
 * nodes, and then fills the per-node lists in that order. Since the walk puts a parent before its
 * children, a parent's bind is ready when a child needs it. The tree must come in empty, as the
 * walk appends to it.
 */
#include "export/ExportNodes.h"

#include <cmath>
#include <string>

namespace
{

bool Refuse(ExportOutcome& outcome, ExportStatus status, std::string problem)
{
    outcome.status = status;
    outcome.problem = std::move(problem);
    return false;
}

bool FiniteValues(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (!std::isfinite(a[i]) || !std::isfinite(b[i]))
            return false;
    return true;
}

// The parent by name, as the modeller finds it: the first joint of that name; "" or a name no
// joint has makes a root (-1).
std::vector<int> ParentsByName(const std::vector<SnapshotJoint>& joints)
{
    std::vector<int> parents(joints.size(), -1);
    for (std::size_t j = 0; j < joints.size(); ++j)
    {
        if (joints[j].parent.empty())
            continue;
        // The search includes the joint itself, so one that names itself as parent becomes a loop
        // of its own.
        for (std::size_t p = 0; p < joints.size(); ++p)
            if (joints[p].name == joints[j].parent)
            {
                parents[j] = static_cast<int>(p);
                break;
            }
    }
    return parents;
}

} // namespace

RigidTransform RestOf(const std::array<float, 3>& position, const std::array<float, 3>& rotation)
{
    RigidTransform rest;
    rest.r = RotationOfEulerAngles({rotation[0], rotation[1], rotation[2]});
    rest.t = {position[0], position[1], position[2]};
    return rest;
}

bool BuildNodeTree(const std::vector<SnapshotJoint>& joints, NodeTree& tree, ExportOutcome& outcome)
{
    const std::size_t count = joints.size();
    if (count == 0)
        return true;
    const std::vector<int> parents = ParentsByName(joints);
    std::vector<std::vector<std::size_t>> children(count);
    std::vector<std::size_t> roots;
    for (std::size_t j = 0; j < count; ++j)
    {
        if (parents[j] < 0)
            roots.push_back(j);
        else
            children[static_cast<std::size_t>(parents[j])].push_back(j);
    }
    // The walk starts from one root only, so a second root has to be refused here; its joints
    // would otherwise be reported as a loop.
    if (roots.size() > 1)
        return Refuse(outcome, ExportStatus::SeveralRoots,
                      "the joints have " + std::to_string(roots.size()) + " roots (\"" +
                          joints[roots[0]].name + "\" and \"" + joints[roots[1]].name +
                          "\"); a file has one");

    // -1 marks a joint the walk has not reached, which the loop test below relies on.
    tree.nodeOfJoint.assign(count, -1);
    if (!roots.empty())
    {
        // Pre-order without recursion: a deep chain of joints cannot run out of stack.
        std::vector<std::size_t> stack{roots[0]};
        while (!stack.empty())
        {
            const std::size_t j = stack.back();
            stack.pop_back();
            tree.nodeOfJoint[j] = static_cast<int>(tree.jointOfNode.size());
            tree.jointOfNode.push_back(j);
            // Pushed in reverse so that the first child is popped first. If joint 0 has children 1
            // and 2, and 1 has child 3, the nodes come out as 0, 1, 3, 2.
            for (auto c = children[j].rbegin(); c != children[j].rend(); ++c)
                stack.push_back(*c);
        }
    }
    // A joint in a loop, or hanging below one, has no path from the root and gets no node. With no
    // root at all, no joint has one. The search for the first such joint ends because at least one
    // exists here.
    if (tree.jointOfNode.size() < count)
    {
        std::size_t looped = 0;
        while (tree.nodeOfJoint[looped] >= 0)
            ++looped;
        return Refuse(outcome, ExportStatus::JointLoop,
                      "the parents of joint \"" + joints[looped].name + "\" form a loop");
    }

    tree.parent.resize(count);
    tree.childCount.resize(count);
    tree.rest.resize(count);
    tree.bind.resize(count);
    for (std::size_t n = 0; n < count; ++n)
    {
        const std::size_t j = tree.jointOfNode[n];
        const SnapshotJoint& joint = joints[j];
        tree.parent[n] =
            parents[j] < 0 ? -1 : tree.nodeOfJoint[static_cast<std::size_t>(parents[j])];
        tree.childCount[n] = static_cast<std::uint32_t>(children[j].size());
        RigidTransform inverse;
        if (!FiniteValues(joint.position, joint.rotation))
            return Refuse(outcome, ExportStatus::UnusableTransform,
                          "the rest of joint \"" + joint.name + "\" is not made of finite numbers");
        tree.rest[n] = RestOf(joint.position, joint.rotation);
        tree.bind[n] =
            tree.parent[n] < 0
                ? tree.rest[n]
                : Multiply(tree.bind[static_cast<std::size_t>(tree.parent[n])], tree.rest[n]);
        // The inverse itself is dropped; the call is made for its verdict on the bind.
        if (!InvertAffine(tree.bind[n], inverse))
            return Refuse(outcome, ExportStatus::UnusableTransform,
                          "the bind of joint \"" + joint.name +
                              "\" is not a finite, invertible transform");
    }
    return true;
}
