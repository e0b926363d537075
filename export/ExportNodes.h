// The joints as the file's nodes: depth-first pre-order of the joint tree (children in joint
// order), one root, each node's rest and bind in the modeller's space.
#ifndef VORNICK_EXPORT_EXPORTNODES_H
#define VORNICK_EXPORT_EXPORTNODES_H

#include "export/ExportOutcome.h"
#include "export/HostSnapshot.h"
#include "math/RigidTransform.h"

#include <cstdint>
#include <vector>

struct NodeTree
{
    std::vector<std::size_t> jointOfNode; // per node, in file order
    std::vector<int> nodeOfJoint;         // per joint
    std::vector<int> parent;              // per node; -1 for the root
    std::vector<std::uint32_t> childCount;
    std::vector<RigidTransform> rest; // relative to the parent
    std::vector<RigidTransform> bind; // parent bind * rest
};

// False, with the outcome's status and words set, for joints whose parents form a loop, several
// roots, or a rest or bind that is not a finite, invertible transform. No joints: an empty tree.
bool BuildNodeTree(const std::vector<SnapshotJoint>& joints, NodeTree& tree,
                   ExportOutcome& outcome);

// The rest a joint's position and Euler angles stand for.
RigidTransform RestOf(const std::array<float, 3>& position, const std::array<float, 3>& rotation);

#endif
