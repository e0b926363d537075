// A child model's animations joined to the model's own: after them, names unchanged, a name
// already taken left out, and each animation's root moved by the translation that the model's
// AnimBindings block for that child gives its name. All in the file's space.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDANIMATIONS_H
#define VORNICK_IMPORT_CHILDREN_CHILDANIMATIONS_H

#include "abc/AbcPiecesModel.h"
#include "import/children/ChildModelRecord.h"

#include <set>
#include <string>

// `child` has the model's node tree, so a node's track goes to the node of the same place.
// `taken` holds the names in use and receives those added. `record` gets where the animations
// stand and how many were taken; `warnings` one ChildAnimationNameTaken or ChildAnimationNotFinite
// per animation left out. Memory that runs out throws std::bad_alloc before the model changes.
void TakeChildAnimations(CAbcPiecesModel& model, CAbcPiecesModel& child, ChildModelRecord& record,
                         std::set<std::string>& taken, Warnings& warnings);

#endif
