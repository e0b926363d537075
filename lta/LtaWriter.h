// Writes a model of the later engine versions as LTA text, laid out as real LTA files are, so
// that a compiled ABC written as LTA gives back its source. What LTA cannot hold, or compiling
// would not give back, is left out with one warning per kind of item (lta/LtaLeftOut.h).
#ifndef VORNICK_LTA_LTAWRITER_H
#define VORNICK_LTA_LTAWRITER_H

#include "abc/AbcPiecesModel.h"
#include "lta/LtaEmitter.h"
#include "lta/LtaTree.h"
#include "lta/LtaWriteError.h"
#include "warning/Warning.h"

#include <string>

// Replaces `out` with the text. Raises CLtaWriteError, `out` then empty, for a model holding a
// number that is not finite (naming the field), two nodes or two shapes of one name, or text that
// would pass 4 GiB.
void WriteLta(const CAbcPiecesModel& model, std::string& out, Warnings& warnings);

// The same into a file, replaced whole; CannotWrite when it cannot be.
void WriteLtaFile(const CAbcPiecesModel& model, const std::string& path, Warnings& warnings);

// The model's (on-load-cmds ...) node alone, at the emitter's depth; the model must have passed
// CheckLtaWritable. Without `shapes`, the commands that name the shapes of the LTA file (the lod
// groups and the deformers) are left out.
void WriteLtaOnLoadCmds(const CAbcPiecesModel& model, CLtaEmitter& emitter, bool shapes = true);

// Raises the CLtaWriteError that WriteLta would for the model, if any.
void CheckLtaWritable(const CAbcPiecesModel& model);

// One item of a parsed tree with its subtree, in the same layout (atoms of a group first).
void WriteLtaItem(const LtaTree& tree, std::uint32_t item, CLtaEmitter& emitter);

#endif
