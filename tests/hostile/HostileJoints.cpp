/*
 * Goes through a host model's bones and then its vertices, adding a sentence for each joint with a
 * number that is not finite and for the first vertex with a bad bone or weights. WithJoints
 * supplies the options that make an import build the joints checked here.
 */
#include "tests/hostile/HostileJoints.h"

#include "convert/joints/JointBuilder.h"
#include "modellib/LinkedJointFunctions.h"

#include <cmath>

namespace
{

bool Finite(const std::array<float, 3>& values)
{
    return std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2]);
}

} // namespace

void CheckJoints(const HostModel& view, std::vector<std::string>& problems)
{
    const int bones = static_cast<int>(view.bones.size());
    if (view.bones.size() > kMaxJoints)
        problems.push_back("the joints number " + std::to_string(bones));
    for (const HostBone& bone : view.bones)
    {
        bool finite = Finite(bone.position) && Finite(bone.rotation);
        for (const auto* keys : {&bone.positionKeys, &bone.rotationKeys})
            for (const HostKey& key : *keys)
                finite = finite && std::isfinite(key.frame) && Finite(key.value);
        if (!finite)
            problems.push_back("the joint \"" + bone.name + "\" holds a number that is not finite");
    }
    // Stands in for vertices past the end of a mesh's vertexEx, which may be shorter than its
    // vertices.
    const HostVertexEx plain;
    for (const HostMesh& mesh : view.meshes)
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
        {
            // Read as signed, a byte of 0xFF is -1, which means no bone.
            const int first = static_cast<signed char>(mesh.vertices[v].boneIndex);
            const HostVertexEx& ex = v < mesh.vertexEx.size() ? mesh.vertexEx[v] : plain;
            const auto& w = ex.boneWeights;
            // Weights of 50, 30 and 20 just pass; a sum of 101 does not.
            bool sound = first >= -1 && first < bones && w[0] + w[1] + w[2] <= 100;
            for (const int bone : ex.boneIndices)
                sound = sound && bone >= -1 && bone < bones;
            if (!sound)
            {
                problems.push_back("a vertex of mesh \"" + mesh.name +
                                   "\" names a bone the model lacks or weighs over 100");
                // One bad vertex is enough: a broken mesh could otherwise add a sentence for each
                // of its vertices.
                return;
            }
        }
}

ImportOptions WithJoints()
{
    // Static because the returned options only point to the table, which must outlive them.
    static const msJointFunctions linked = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    options.jointFunctions = &linked;
    return options;
}
