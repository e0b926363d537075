// The steps of an import that the benchmarks time one by one.
#ifndef VORNICK_BENCH_IMPORTSTEPS_H
#define VORNICK_BENCH_IMPORTSTEPS_H

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "host/msLib.h"

#include <cstdint>
#include <string>

namespace bench
{

// Opens `path` and loads it into `model`, which must be as constructed; with `bake` the load is
// the plug-in's (Serialize), without it the positions stay as read.
void LoadModel(CAbcModel& model, const std::string& path, bool bake);

// Opens `path` and loads it into a later-version model, which must be as constructed.
void LoadPiecesModel(CAbcPiecesModel& model, const std::string& path);

// The mesh build of the import command on an emptied host model: the material, then the meshes.
void BuildMeshes(const CAbcModel& model, msModel* host);

// The joints of every animation added to a host model that holds the model's meshes; returns the
// keys added over all joints.
std::uint64_t AddAllJoints(const CAbcPiecesModel& model, msModel* host);

} // namespace bench

#endif
