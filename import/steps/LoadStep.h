// The load: the file's family told, its records loaded into the model of that family.
#ifndef VORNICK_IMPORT_STEPS_LOADSTEP_H
#define VORNICK_IMPORT_STEPS_LOADSTEP_H

#include "import/ImportOutcome.h"

class CAbcPiecesModel;
class CAbcModel;
class CFile;

// Brings both models back to their constructed state, tells the family of the open `file` (LTA
// text is read into the model of pieces), loads it (version 6 without the bake) and closes it. A
// refusal is recorded in `outcome`, both models then empty again but for the version-6 model's walk
// of the section chain, kept for reports.
void LoadModel(CAbcModel& model, CAbcPiecesModel& pieces, CFile& file, ImportOutcome& outcome);

#endif
