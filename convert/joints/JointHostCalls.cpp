// The host calls of a joint plan, in the order the modeller expects: parents before children,
// each joint's keys in time order, then the keyframer, the comment and the vertices' bones.
#include "convert/joints/JointBuilder.h"

#include <optional>

namespace
{

void AddJoint(msModel* model, const PlannedJoint& joint, const msJointFunctions& f)
{
    msBone* bone = f.getBoneAt(model, f.addBone(model));
    f.setName(bone, joint.name.c_str());
    f.setParentName(bone, joint.parent.c_str());
    f.setFlags(bone, 0);
    msVec3 position = {joint.position[0], joint.position[1], joint.position[2]};
    msVec3 rotation = {joint.rotation[0], joint.rotation[1], joint.rotation[2]};
    f.setPosition(bone, position);
    f.setRotation(bone, rotation);
    for (const JointKey& key : joint.keys)
    {
        msVec3 keyPosition = {key.position[0], key.position[1], key.position[2]};
        msVec3 keyRotation = {key.rotation[0], key.rotation[1], key.rotation[2]};
        f.addPositionKey(bone, key.frame, keyPosition);
        f.addRotationKey(bone, key.frame, keyRotation);
    }
}

// The largest bone on the vertex; the next three, and the weights of the first three, on its
// extension, where the modeller has one.
// The file's index, kept as 1 + index so that 0 stays "not from the file".
void BindVertex(msMesh* mesh, int index, const VertexBones& bones,
                std::optional<std::uint32_t> fileIndex, const msJointFunctions& f)
{
    f.setBoneIndex(msMesh_GetVertexAt(mesh, index), static_cast<char>(bones.bones[0]));
    if (!HasVertexEx(f))
        return;
    msVertexEx* ex = f.getVertexExAt(mesh, index);
    for (int slot = 0; slot < 3; ++slot)
        f.setBoneIndices(ex, slot, bones.bones[static_cast<std::size_t>(slot) + 1]);
    for (int slot = 0; slot < 3; ++slot)
        f.setBoneWeights(ex, slot, bones.weights[static_cast<std::size_t>(slot)]);
    if (fileIndex && f.setExtra)
        f.setExtra(ex, 0, *fileIndex + 1);
}

} // namespace

Warnings AddJoints(msModel* hostModel, const JointPlan& plan, const msJointFunctions& functions)
{
    Warnings warnings = plan.warnings;
    if (!plan.joints)
        return warnings;
    if (!HasJointFunctions(functions))
    {
        warnings.push_back({WarningKind::NoJointFunctions});
        return warnings;
    }
    for (const PlannedJoint& joint : plan.list)
        AddJoint(hostModel, joint, functions);
    functions.setTotalFrames(hostModel, plan.totalFrames);
    functions.setFrame(hostModel, 1);
    if (functions.setComment)
        functions.setComment(hostModel, plan.comment.c_str());
    for (std::size_t m = 0; m < plan.meshes.size(); ++m)
    {
        msMesh* mesh = msModel_GetMeshAt(hostModel, static_cast<int>(m));
        for (std::size_t v = 0; v < plan.meshes[m].Count(); ++v)
        {
            const std::vector<std::uint32_t>& indices = plan.meshes[m].fileIndex;
            BindVertex(mesh, static_cast<int>(v), plan.meshes[m].At(v),
                       v < indices.size() ? std::optional(indices[v]) : std::nullopt, functions);
        }
    }
    return warnings;
}
