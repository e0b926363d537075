// The steps of a model of the later versions once it is loaded: the level of detail asked for,
// the size limits on that level, then the host model emptied and rebuilt from it.
#ifndef VORNICK_IMPORT_STEPS_LATERSTEPS_H
#define VORNICK_IMPORT_STEPS_LATERSTEPS_H

#include "host/msLib.h"
#include "import/ImportOutcome.h"

#include <cstdint>

class AbcLaterModel;

// False, with the levels the file has in `outcome`, when it lacks level `lod`.
bool HasLevel(const AbcLaterModel& model, std::uint32_t lod, ImportOutcome& outcome);

// A level over the limits is recorded in `outcome` with the host model untouched.
bool BuildLaterHostModel(const AbcLaterModel& model, std::uint32_t lod, msModel* hostModel,
                         ImportOutcome& outcome);

#endif
