// The import steps of a model of the later versions, once it is loaded: the size limits on its
// most detailed level, then the host model emptied and rebuilt from it.
#ifndef VORNICK_PLUGIN_ABCLATERIMPORT_H
#define VORNICK_PLUGIN_ABCLATERIMPORT_H

#include "plugin/AbcImport.h"

class AbcLaterModel;

// A model over the limits comes back as the message with the host model untouched.
AbcImportResult BuildLaterModel(const AbcLaterModel& model, msModel* hostModel);

#endif
