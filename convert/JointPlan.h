// Everything the joints of an import give the host model, worked out before the first host call:
// joints with their rest and keys, the timeline's length and comment, and each vertex's bones.
#ifndef VORNICK_CONVERT_JOINTPLAN_H
#define VORNICK_CONVERT_JOINTPLAN_H

#include "warning/Warning.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The modeller holds at most this many joints: a vertex names its bone in a signed byte.
constexpr std::size_t kMaxJoints = 128;

struct JointKey
{
    float frame = 0;
    std::array<float, 3> position{};
    std::array<float, 3> rotation{}; // Euler angles, radians
};

struct PlannedJoint
{
    std::string name;
    std::string parent; // empty for a root
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};
    std::vector<JointKey> keys;
};

// Up to four bones, the largest first, with weights in hundredths summing to 100; -1 past the
// last.
struct VertexBones
{
    std::array<int, 4> bones{-1, -1, -1, -1};
    std::array<int, 4> weights{};
};

// A mesh's vertices in the order the mesh builder added them: each with bones of its own, or, where
// `each` is empty, all `count` with the bones `shared`.
struct MeshBones
{
    std::vector<VertexBones> each;
    std::size_t count = 0;
    VertexBones shared;

    std::size_t Count() const { return each.empty() ? count : each.size(); }
    const VertexBones& At(std::size_t v) const { return each.empty() ? shared : each[v]; }
};

struct JointPlan
{
    // False when the model gets no joints; the warnings say why.
    bool joints = false;
    std::vector<PlannedJoint> list;
    int totalFrames = 0;
    std::string comment;
    // Per host mesh.
    std::vector<MeshBones> meshes;
    Warnings warnings;
};

// The weights of one node alone.
inline VertexBones OneBone(int bone)
{
    VertexBones out;
    out.bones[0] = bone;
    out.weights[0] = 100;
    return out;
}

#endif
