#include "words/ModellerBoxes.h"

namespace
{

constexpr const char* kJointsLeftOut = ", so the joints were left out; the meshes were imported.";

} // namespace

std::string WarningBox(const Warning& warning)
{
    switch (warning.kind)
    {
    case WarningKind::NoJointFunctions:
        return "This version of MilkShape 3D cannot take joints, so they were left out; the "
               "meshes were imported.";
    case WarningKind::TooManyJoints:
        return "The model has " + std::to_string(warning.count) +
               " nodes, more than the 128 joints MilkShape 3D can hold" + kJointsLeftOut;
    case WarningKind::UnusableJointTransform:
        return "The node \"" + warning.subject +
               "\" has a bind matrix or a key that is not a finite, invertible transform" +
               kJointsLeftOut;
    case WarningKind::UnknownLtaNode:
        return "Line " + std::to_string(warning.element) + " of the LTA file holds a node (" +
               warning.subject + " ...) of a kind Vornick does not know; it was skipped.";
    case WarningKind::LtaTextureIndicesUnused:
        return "Line " + std::to_string(warning.element) + " of the LTA file gives the shape \"" +
               warning.subject + "\" more than one texture index; only the first was imported.";
    case WarningKind::LtaShapeUnused:
        return "Line " + std::to_string(warning.element) + " of the LTA file holds the shape \"" +
               warning.subject + "\", which no lod group names; it was left out.";
    default:
        return {};
    }
}
