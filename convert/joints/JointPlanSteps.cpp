#include "convert/joints/JointPlanSteps.h"

#include "convert/ShortNames.h"

namespace
{

std::array<float, 3> Floats(const std::array<double, 3>& values)
{
    return {static_cast<float>(values[0]), static_cast<float>(values[1]),
            static_cast<float>(values[2])};
}

} // namespace

Timeline PlaceTimeline(const std::vector<TimelineAnimation>& animations, JointPlan& plan)
{
    Timeline timeline = PlaceOnTimeline(animations);
    plan.totalFrames = timeline.totalFrames;
    plan.comment = timeline.comment;
    plan.warnings.insert(plan.warnings.end(), timeline.warnings.begin(), timeline.warnings.end());
    return timeline;
}

std::vector<RigidTransform> StartJoints(const std::vector<JointNode>& nodes,
                                        const Timeline& timeline, JointPlan& plan)
{
    std::size_t keys = 0;
    for (const std::vector<double>& frames : timeline.keyFrames)
        keys += frames.size();
    std::vector<RigidTransform> inverses;
    inverses.reserve(nodes.size());
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const JointNode& node : nodes)
        names.push_back(node.name);
    if (const std::size_t changed = MakeShortUniqueNames(names))
        plan.warnings.push_back({WarningKind::JointNamesChanged, {}, 0, changed});
    plan.list.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        PlannedJoint& joint = plan.list[i];
        joint.name = names[i];
        if (nodes[i].parent >= 0)
            joint.parent = names[static_cast<std::size_t>(nodes[i].parent)];
        joint.position = Floats(nodes[i].rest.t);
        joint.rotation = Floats(EulerAngles(nodes[i].rest.r));
        joint.keys.reserve(keys);
        inverses.push_back(InverseOfRigid(nodes[i].rest));
    }
    return inverses;
}

bool AddKey(JointPlan& plan, std::size_t joint, const RigidTransform& restInverse,
            const RigidTransform& local, double frame, const std::string& node)
{
    const RigidTransform key = Multiply(restInverse, local);
    if (!IsFinite(key))
    {
        plan.warnings.push_back({WarningKind::UnusableJointTransform, node});
        return false;
    }
    plan.list[joint].keys.push_back(
        {static_cast<float>(frame), Floats(key.t), Floats(EulerAngles(key.r))});
    return true;
}
