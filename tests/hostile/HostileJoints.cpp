#include "tests/hostile/HostileJoints.h"

#include "abc/AbcLaterModel.h"
#include "abc/AbcModel.h"
#include "convert/JointBuilder.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"

#include <cmath>

namespace
{

template <class Animations, class Keys>
std::vector<std::size_t> WithKeys(const Animations& animations, Keys keys)
{
    std::vector<std::size_t> chosen;
    for (std::size_t a = 0; a < animations.size(); ++a)
        if (keys(animations[a]) != 0)
            chosen.push_back(a);
    return chosen;
}

bool Finite(const std::array<float, 3>& values)
{
    return std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2]);
}

void CheckBones(const HostModel& view, std::vector<std::string>& problems)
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
    const HostVertexEx plain;
    for (const HostMesh& mesh : view.meshes)
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
        {
            const int first = static_cast<signed char>(mesh.vertices[v].boneIndex);
            const HostVertexEx& ex = v < mesh.vertexEx.size() ? mesh.vertexEx[v] : plain;
            const auto& w = ex.boneWeights;
            bool sound = first >= -1 && first < bones && w[0] + w[1] + w[2] <= 100;
            for (const int bone : ex.boneIndices)
                sound = sound && bone >= -1 && bone < bones;
            if (!sound)
            {
                problems.push_back("a vertex of mesh \"" + mesh.name +
                                   "\" names a bone the model lacks or weighs over 100");
                return;
            }
        }
}

} // namespace

void AddAndCheckJoints(const CAbcModel& model, const AbcLaterModel& later, AbcFamily family,
                       msModel* host, std::vector<std::string>& problems)
{
    const JointPlan plan =
        family == AbcFamily::Later
            ? PlanLaterJoints(later, 0,
                              WithKeys(later.m_animations,
                                       [](const AbcLaterAnimation& a) { return a.keys.size(); }))
            : PlanVersion6Joints(model, WithKeys(model.m_animations, [](const AbcAnimation& a)
                                                 { return a.keyFrameCount; }));
    AddJoints(host, plan, LinkedJointFunctions());
    CheckBones(msHost_View(host), problems);
}
