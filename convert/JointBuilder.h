// The joints of an import: one joint per node of the file, its rest, every chosen animation's
// keys on the modeller's timeline, the comment that lists them and each vertex's bones, in the
// converted space of the file's meshes. The plans are pure; AddJoints makes the host calls.
#ifndef VORNICK_CONVERT_JOINTBUILDER_H
#define VORNICK_CONVERT_JOINTBUILDER_H

#include "convert/JointPlan.h"
#include "host/msJointFunctions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CAbcModel;
class CAbcPiecesModel;

// `model` as the import baked it and built its meshes; `animations` are indices into the file's
// animations, in timeline order.
JointPlan PlanGeometryJoints(const CAbcModel& model, const std::vector<std::size_t>& animations);

// `lod` the level the meshes were built from.
JointPlan PlanPiecesJoints(const CAbcPiecesModel& model, std::uint32_t lod,
                           const std::vector<std::size_t>& animations);

// Adds the plan's joints, keys, frames, comment and vertex bones to a host model whose meshes
// the import just built, through `functions`; without the joint functions it adds nothing. Returns
// the plan's warnings, and one more when the modeller lacks the joint functions.
Warnings AddJoints(msModel* hostModel, const JointPlan& plan, const msJointFunctions& functions);

#endif
