// The steps both layouts' joint plans share, behind JointBuilder.h: the modeller's one keyframer
// timeline (30 frames a second, the animations one after another, each starting on a whole
// frame), the joints with their names and rest, each key relative to the rest, and a vertex's
// influences as the modeller's four bones hold them, in whole hundredths.
#ifndef VORNICK_CONVERT_JOINTS_JOINTPLANSTEPS_H
#define VORNICK_CONVERT_JOINTS_JOINTPLANSTEPS_H

#include "abc/AbcPiecesRecords.h"
#include "convert/joints/JointBuilder.h"
#include "math/RigidTransform.h"
#include "warning/Warning.h"

#include <string>
#include <vector>

constexpr double kTimelineFramesPerSecond = 30;

struct TimelineAnimation
{
    std::string name;                 // bytes as in the file
    std::vector<double> milliseconds; // each key's time as stored
};

struct TimelineSpan
{
    int first = 1; // the frame of time 0
    int last = 1;  // the last key's frame, rounded up
};

struct Timeline
{
    // Per animation, the frame of each key: fractional, never rounded.
    std::vector<std::vector<double>> keyFrames;
    std::vector<TimelineSpan> spans;
    int totalFrames = 0;
    // The first line names the rate, then one line "FIRST-LAST NAME" per animation.
    std::string comment;
    Warnings warnings;
};

// The first animation starts at frame 1 and each next one on the frame after the last one's end.
// Key times that do not increase are made to, with a warning per animation.
Timeline PlaceOnTimeline(const std::vector<TimelineAnimation>& animations);

// Lines end the way the modeller's edit boxes break them.
constexpr const char* kCommentLineEnd = "\r\n";

// The four largest influences scaled to 100, each rounded down and the hundredths left over
// handed one each to the largest remainders (of equal ones the earlier); weights of 0 dropped.
VertexBones HundredthWeights(const AbcPiecesVertex& vertex);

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
