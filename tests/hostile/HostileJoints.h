// The joints of an untrusted file's import, checked for what must hold whatever its bytes: at most
// the modeller's 128 joints, every bone a vertex names one of them, weights that leave room in
// 100, and keys of finite numbers.
#ifndef VORNICK_TESTS_HOSTILE_HOSTILEJOINTS_H
#define VORNICK_TESTS_HOSTILE_HOSTILEJOINTS_H

#include "import/ImportOptions.h"
#include "modellib/HostModel.h"

#include <string>
#include <vector>

// The import's options with joints and every animation asked for, through the linked library.
ImportOptions WithJoints();

void CheckJoints(const HostModel& view, std::vector<std::string>& problems);

#endif
