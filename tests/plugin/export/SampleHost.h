// The host model the export module's tests write: the version-12 sample imported with its joints
// into the model library, as the import plug-in leaves it.
#ifndef VORNICK_TESTS_PLUGIN_EXPORT_SAMPLEHOST_H
#define VORNICK_TESTS_PLUGIN_EXPORT_SAMPLEHOST_H

#include "tests/plugin/PlugInModule.h"

namespace plugintest
{

HostPtr ImportedWithJoints();

} // namespace plugintest

#endif
