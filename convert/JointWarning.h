// What the joints of an import could not carry as the file has it, as records: the import's
// outcome turns them into its own warnings and words.
#ifndef VORNICK_CONVERT_JOINTWARNING_H
#define VORNICK_CONVERT_JOINTWARNING_H

#include <cstdint>
#include <string>

enum class JointWarningKind
{
    NoJointFunctions,  // the modeller lacks the joint functions: the meshes only
    TooManyNodes,      // count: the nodes, past the modeller's 128 joints: the meshes only
    UnusableTransform, // subject: the node whose bind or key is not a finite, invertible map
    NamesChanged,      // count: the joint names cut to 31 bytes or made unique
    KeyTimesAdjusted,  // subject: the animation whose key times were made to increase
    MotionLeftOut,     // subject: the nodes whose vertex motion joints cannot carry
};

struct JointWarning
{
    JointWarningKind kind;
    std::string subject;
    std::uint64_t count = 0;

    bool operator==(const JointWarning&) const = default;
};

#endif
