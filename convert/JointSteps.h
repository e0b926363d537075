// The steps both layouts' joint plans share: the timeline, the joints with their names and rest,
// and each key relative to the rest.
#ifndef VORNICK_CONVERT_JOINTSTEPS_H
#define VORNICK_CONVERT_JOINTSTEPS_H

#include "convert/JointPlan.h"
#include "convert/JointTimeline.h"
#include "convert/RigidTransform.h"

#include <string>
#include <vector>

struct JointNode
{
    std::string name; // bytes as in the file
    int parent = -1;  // position of the parent, which comes first; -1 for the root
    RigidTransform rest;
};

// Places the animations, keeping the total frames, the comment and the warnings in the plan.
Timeline PlaceTimeline(const std::vector<TimelineAnimation>& animations, JointPlan& plan);

// One joint per node: names cut and made unique (with one warning for all), parents by those
// names, the rest as position and Euler angles, room for the timeline's keys; `inverses` gets
// each rest's inverse. False, with a warning naming the node, for a rest whose position or angles
// are not finite as floats.
bool StartJoints(const std::vector<JointNode>& nodes, const Timeline& timeline, JointPlan& plan,
                 std::vector<RigidTransform>& inverses);

// Adds to joint `joint` the key restInverse * local at `frame`; false, with a warning naming
// `node`, when the key is not made of numbers that are finite as floats.
bool AddKey(JointPlan& plan, std::size_t joint, const RigidTransform& restInverse,
            const RigidTransform& local, double frame, const std::string& node);

#endif
