// The joints of an import: one joint per node of the file, its rest, every chosen animation's
// keys on the modeller's timeline, the comment that lists them and each vertex's bones, in the
// converted space of the file's meshes. The plans are pure; AddJoints makes the host calls.
#ifndef VORNICK_CONVERT_JOINTS_JOINTBUILDER_H
#define VORNICK_CONVERT_JOINTS_JOINTBUILDER_H

#include "host/msJointFunctions.h"
#include "warning/Warning.h"

#include <array>
#include <cstddef>
#include <cstdint>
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
    // Per vertex of `each`, its index in the file's level; empty when the vertices are not the
    // file's own.
    std::vector<std::uint32_t> fileIndex;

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

class CAbcModel;
class CAbcPiecesModel;

// `model` as the import baked it and built its meshes; `animations` are indices into the file's
// animations, in timeline order.
JointPlan PlanGeometryJoints(const CAbcModel& model, const std::vector<std::size_t>& animations);

// `lod` the level the meshes were built from.
JointPlan PlanPiecesJoints(const CAbcPiecesModel& model, std::uint32_t lod,
                           const std::vector<std::size_t>& animations);

// Adds the plan's joints, keys, frames, comment and vertex bones to a host model whose meshes
// the import just built, through `functions`; without the joint functions it adds nothing. Returns
// the plan's warnings, and one more when the modeller lacks the joint functions.
Warnings AddJoints(msModel* hostModel, const JointPlan& plan, const msJointFunctions& functions);

#endif
