// The import steps of a model of the later versions, once it is loaded: the size limits on one of
// its levels of detail (the plug-in's is the most detailed), then the host model emptied and
// rebuilt from that level.
#ifndef VORNICK_PLUGIN_ABCLATERIMPORT_H
#define VORNICK_PLUGIN_ABCLATERIMPORT_H

#include "plugin/AbcImport.h"

#include <cstdint>

class AbcLaterModel;

// A model over the limits comes back as the message with the host model untouched.
AbcImportResult BuildLaterModel(const AbcLaterModel& model, msModel* hostModel,
                                std::uint32_t lod = 0);

#endif
