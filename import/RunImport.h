// The one import of an ABC file into a host model, host-free: the plug-in's import command and
// the converter both run it, and neither composes its steps.
#ifndef VORNICK_IMPORT_RUNIMPORT_H
#define VORNICK_IMPORT_RUNIMPORT_H

#include "host/msLib.h"
#include "import/ImportInput.h"
#include "import/ImportOptions.h"
#include "import/ImportOutcome.h"

class CAbcPiecesModel;
class CAbcModel;

// The models a file is loaded into, one of each family: the plug-in keeps its own between imports.
struct ImportModels
{
    CAbcModel& geometry;
    CAbcPiecesModel& pieces;
};

// Opens or takes the input, brings both models back to their constructed state, tells the file's
// family and loads it into that model, checks the limits and the level of detail, bakes the rest
// pose (version 6) and, only then, empties `hostModel` and builds its materials and meshes.
// Every refusal comes back in the outcome with the host model untouched: a file the load or the
// bake refuses leaves its model empty again, one refused by the limits or the level stays loaded,
// unbaked. Memory that runs out while the host's library builds the meshes is an OutOfMemory
// outcome too, with the host model as far as it was built; only the streamed open's read buffer
// and the outcome's own allocations throw std::bad_alloc.
ImportOutcome RunImport(const ImportInput& input, const ImportOptions& options, ImportModels models,
                        msModel* hostModel);

#endif
