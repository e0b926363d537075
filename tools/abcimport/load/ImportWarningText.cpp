/*
 * Turns one import warning into an English phrase, picking the sentence by the warning's kind and
 * filling in its subject or its count.
 */
#include "tools/abcimport/load/ImportWarningText.h"

#include "abc/AbcMessageText.h"

std::string ImportWarningText(const ImportWarning& warning)
{
    const std::string subject = "\"" + EscapedBytes(warning.subject) + "\"";
    const std::string count = std::to_string(warning.count);
    switch (warning.kind)
    {
    case ImportWarningKind::AnimationWithoutKeys:
        return "the animation " + subject + " has no key and is left off the timeline";
    case ImportWarningKind::NoJointFunctions:
        return "the model library has no joint functions; the meshes are imported without joints";
    case ImportWarningKind::TooManyJoints:
        return "the model has " + count +
               " nodes, more than the modeller's 128 joints; the meshes are imported without "
               "joints";
    case ImportWarningKind::UnusableJointTransform:
        return "the node " + subject +
               " has a bind matrix or a key that is not a finite, invertible transform; the "
               "meshes are imported without joints";
    case ImportWarningKind::JointNamesChanged:
        return count + " joint names were cut to 31 bytes or made unique";
    case ImportWarningKind::KeyTimesAdjusted:
        return "the key times of the animation " + subject +
               " do not increase; each is made at least 1 ms later than the one before";
    // The subject goes in escaped but without quotes here, unlike the kinds above that name a
    // single animation or node.
    case ImportWarningKind::JointMotionLeftOut:
        return "the vertex frames, vertex scale or offset of " + count +
               " nodes are not in the joints' motion: " + EscapedBytes(warning.subject);
    }
    // Only a kind without a case above gets here, and its text is empty. With no default label in
    // the switch, a compiler that checks enum switches can point out a newly added kind.
    return {};
}
