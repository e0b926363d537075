// Whether a child model's node tree is the model's own: the same number of nodes in the same
// depth-first order, each on the same parent, and the same names but for the root's.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDNODETREE_H
#define VORNICK_IMPORT_CHILDREN_CHILDNODETREE_H

#include "abc/AbcPiecesModel.h"

#include <string>

// Empty when the trees agree; otherwise the first difference, naming the node.
std::string NodeTreeDifference(const CAbcPiecesModel& model, const CAbcPiecesModel& child);

#endif
