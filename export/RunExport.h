// The one export of a host model into a model of pieces, host-free: the export plug-in and the
// converter both run it. The host model is only read, through its library's readers.
#ifndef VORNICK_EXPORT_RUNEXPORT_H
#define VORNICK_EXPORT_RUNEXPORT_H

#include "export/ExportOptions.h"
#include "export/ExportOutcome.h"
#include "host/msLib.h"

// Reads the host model once, then builds the nodes from the joints, one piece per mesh and the
// animations from the timeline lines of the comment, with what the comment's carried block
// (read by `options.readCarried`) holds of the file the model came from. A refusal comes back with
// its kind and words and no model; memory that runs out is an OutOfMemory outcome.
ExportOutcome RunExport(msModel* hostModel, const ExportOptions& options);

#endif
