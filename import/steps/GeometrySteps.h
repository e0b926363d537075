// The steps of a version-6 model once it is loaded: the limits, the bake and the host model.
#ifndef VORNICK_IMPORT_STEPS_GEOMETRYSTEPS_H
#define VORNICK_IMPORT_STEPS_GEOMETRYSTEPS_H

#include "host/msLib.h"
#include "import/ImportOutcome.h"

#include <vector>

class CAbcModel;

// Each vertex's position before the bake, those of vertex-animated nodes placed at frame 0 of the
// first animation as the bake places them.
std::vector<Vec3> PositionsBeforeBake(CAbcModel& model);

// The size limits, checked before the bake: false, with the counts in `outcome`, when they refuse
// the model, which stays loaded, unbaked.
bool WithinLimits(const CAbcModel& model, ImportOutcome& outcome);

// The rest-pose bake; a failure leaves the model empty.
bool BakeModel(CAbcModel& model, ImportOutcome& outcome);

// Empties `hostModel` and builds its material and meshes from the baked model.
void BuildHostModel(CAbcModel& model, msModel* hostModel);

#endif
