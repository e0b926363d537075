// The steps of a model of the later versions once it is loaded: the level of detail asked for,
// the size limits on that level, then the host model emptied and rebuilt from it.
#ifndef VORNICK_IMPORT_STEPS_PIECESSTEPS_H
#define VORNICK_IMPORT_STEPS_PIECESSTEPS_H

#include "host/msLib.h"
#include "import/ImportOutcome.h"

#include <cstdint>

class CAbcPiecesModel;

// False, with the levels the file has in `outcome`, when it lacks level `lod`.
bool HasLevel(const CAbcPiecesModel& model, std::uint32_t lod, ImportOutcome& outcome);

// A level over the limits is recorded in `outcome` with the host model untouched. With
// `shareVertices` (an import with joints) a mesh has one vertex per file vertex and uv.
bool BuildPiecesHostModel(const CAbcPiecesModel& model, std::uint32_t lod, bool shareVertices,
                          msModel* hostModel, ImportOutcome& outcome);

#endif
