// The steps of joints and animations: the timeline's animations chosen before the host model is
// touched, then, after the meshes and the materials, the joints, keys and weights added.
#ifndef VORNICK_IMPORT_STEPS_JOINTSTEPS_H
#define VORNICK_IMPORT_STEPS_JOINTSTEPS_H

#include "host/msLib.h"
#include "import/ImportOptions.h"
#include "import/ImportOutcome.h"

#include <cstddef>
#include <vector>

class CAbcPiecesModel;
class CAbcModel;

// False, with the refusal in `outcome`, for an animation asked for that the file lacks or that has
// no key; the animations left out for having no key are warned of.
bool ChooseTimeline(const CAbcModel& model, const ImportOptions& options, ImportOutcome& outcome,
                    std::vector<std::size_t>& chosen);
bool ChooseTimeline(const CAbcPiecesModel& model, const ImportOptions& options,
                    ImportOutcome& outcome, std::vector<std::size_t>& chosen);

void AddGeometryJoints(const CAbcModel& model, const std::vector<std::size_t>& chosen,
                       const ImportOptions& options, msModel* hostModel, ImportOutcome& outcome);
void AddPiecesJoints(const CAbcPiecesModel& model, const std::vector<std::size_t>& chosen,
                     const ImportOptions& options, msModel* hostModel, ImportOutcome& outcome);

#endif
