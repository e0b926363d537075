/*
 * Fills the caller's JointPlan in stages: PlaceTimeline, then StartJoints, then AddKey once for
 * each key. StartJoints reads the timeline only to size the key storage, and hands out the
 * inverses that AddKey takes back as `restInverse`. No step here sets plan.joints, so a plan
 * abandoned after a failure stays without joints.
 */
#include "convert/joints/JointPlanSteps.h"

#include "convert/ShortNames.h"
#include "math/FiniteFloat.h"

Timeline PlaceTimeline(const std::vector<TimelineAnimation>& animations, JointPlan& plan)
{
    Timeline timeline = PlaceOnTimeline(animations);
    plan.totalFrames = timeline.totalFrames;
    plan.comment = timeline.comment;
    plan.warnings.insert(plan.warnings.end(), timeline.warnings.begin(), timeline.warnings.end());
    return timeline;
}

bool StartJoints(const std::vector<JointNode>& nodes, const Timeline& timeline, JointPlan& plan,
                 std::vector<RigidTransform>& inverses)
{
    // Each joint may take a key for each frame of each animation: two animations of 10 and 5 keys
    // reserve 15.
    std::size_t keys = 0;
    for (const std::vector<double>& frames : timeline.keyFrames)
        keys += frames.size();
    inverses.clear();
    inverses.reserve(nodes.size());
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const JointNode& node : nodes)
        names.push_back(node.name);
    // All names are settled before a parent is looked up, so a parent string matches the final
    // name of its joint.
    if (const std::size_t changed = MakeShortUniqueNames(names))
        plan.warnings.push_back({WarningKind::JointNamesChanged, {}, 0, changed});
    plan.list.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        PlannedJoint& joint = plan.list[i];
        joint.name = names[i];
        if (nodes[i].parent >= 0)
            joint.parent = names[static_cast<std::size_t>(nodes[i].parent)];
        // A rest worked out from values near the float's largest may fall past it.
        if (!IsFinite(nodes[i].rest) || !ToFiniteFloats(nodes[i].rest.t, joint.position) ||
            !ToFiniteFloats(EulerAngles(nodes[i].rest.r), joint.rotation))
        {
            plan.warnings.push_back({WarningKind::UnusableJointTransform, nodes[i].name});
            return false;
        }
        joint.keys.reserve(keys);
        inverses.push_back(InverseOfRigid(nodes[i].rest));
    }
    return true;
}

bool AddKey(JointPlan& plan, std::size_t joint, const RigidTransform& restInverse,
            const RigidTransform& local, double frame, const std::string& node)
{
    // A local transform equal to the rest gives the identity, so such a key holds zero position
    // and zero angles.
    const RigidTransform key = Multiply(restInverse, local);
    JointKey added;
    if (!IsFinite(key) || !FitsFloat(frame) || !ToFiniteFloats(key.t, added.position) ||
        !ToFiniteFloats(EulerAngles(key.r), added.rotation))
    {
        plan.warnings.push_back({WarningKind::UnusableJointTransform, node});
        return false;
    }
    added.frame = static_cast<float>(frame);
    plan.list[joint].keys.push_back(added);
    return true;
}
