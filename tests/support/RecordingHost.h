// A host model library that only records the calls it receives, in order, with their arguments,
// for tests of the order in which an import drives the host.
#ifndef VORNICK_TESTS_SUPPORT_RECORDINGHOST_H
#define VORNICK_TESTS_SUPPORT_RECORDINGHOST_H

#include <cstddef>
#include <string>
#include <vector>

// One line per call: the function's name and its arguments, e.g. "msMesh_SetName mesh0 root".
std::vector<std::string>& RecordedHostCalls();

// The host's library runs out of memory (throws std::bad_alloc) on the call that would be recorded
// at this index; none does by default.
std::size_t& HostCallThatRunsOutOfMemory();

#endif
