// The read of a large LTA text on several threads. Real files end in their animsets, most of the
// text: the items before them are read through the node tree on the calling thread while other
// threads read stretches of animsets straight into their keys and tracks. A stretch starts where
// "(animset" is found near its share of the text; that it is really where an animset starts is
// known once the stretch before it ends exactly there.
#ifndef VORNICK_LTA_LTAPARALLELREAD_H
#define VORNICK_LTA_LTAPARALLELREAD_H

#include "abc/AbcPiecesModel.h"
#include "warning/Warning.h"

#include <string_view>

// Fills `model` (as constructed) and appends the warnings, as the tree reader would, and is true;
// or is false and leaves the model empty: the text is not of that layout, or it is refused, and
// the tree reader then reads it and raises the refusal. `threads` 0 is one thread per share of
// the text large enough to be worth one, up to the processors there are.
bool ReadLtaInParallel(std::string_view text, CAbcPiecesModel& model, Warnings& warnings,
                       unsigned threads = 0);

#endif
