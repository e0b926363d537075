// What an import noticed without refusing the file, as a record: words are made only where the
// warning is shown.
#ifndef VORNICK_IMPORT_IMPORTWARNING_H
#define VORNICK_IMPORT_IMPORTWARNING_H

#include <cstdint>
#include <string>

// Each step that can warn adds its kinds here.
enum class ImportWarningKind : std::uint32_t
{
    // The joints: subject and count as the comments say.
    AnimationWithoutKeys,   // subject: the animation left off the timeline
    NoJointFunctions,       // the modeller lacks the joint functions: the meshes alone
    TooManyJoints,          // count: the nodes, past the modeller's 128 joints
    UnusableJointTransform, // subject: the node whose bind or key is not a finite, invertible map
    JointNamesChanged,      // count: the joint names cut to 31 bytes or made unique
    KeyTimesAdjusted,       // subject: the animation whose key times were made to increase
    JointMotionLeftOut,     // subject: the nodes whose vertex motion joints cannot carry; count
};

struct ImportWarning
{
    ImportWarningKind kind;
    std::string subject;     // what it concerns: a node, a mesh, an animation, a file
    std::uint64_t count = 0; // how many of the subject's things it concerns; 0 when not counted
};

#endif
