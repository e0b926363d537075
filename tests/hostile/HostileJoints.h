// The joints of an untrusted file added after its import, checked for what must hold whatever its
// bytes: at most the modeller's 128 joints, every bone a vertex names one of them, weights that
// leave room in 100, and keys of finite numbers.
#ifndef VORNICK_TESTS_HOSTILE_HOSTILEJOINTS_H
#define VORNICK_TESTS_HOSTILE_HOSTILEJOINTS_H

#include "abc/AbcFamily.h"
#include "host/msLib.h"

#include <string>
#include <vector>

class CAbcModel;
class AbcLaterModel;

// Adds the joints of every animation with keys to the host model the import built.
void AddAndCheckJoints(const CAbcModel& model, const AbcLaterModel& later, AbcFamily family,
                       msModel* host, std::vector<std::string>& problems);

#endif
