// The steps of an import that the benchmarks time one by one, and the floor they are held against.
#ifndef VORNICK_BENCH_IMPORTSTEPS_H
#define VORNICK_BENCH_IMPORTSTEPS_H

#include "abc/AbcModel.h"
#include "host/msLib.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bench
{

// The floor: the whole file read into memory with one read. `bytes` is sized to the file; kept
// from one call to the next, its pages are already there, so only the read itself is timed.
// Throws when the file cannot be read in full.
void ReadWholeFile(const std::string& path, std::vector<char>& bytes);

// Opens `path` and loads it into `model`, which must be as constructed; with `bake` the load is
// the plug-in's (Serialize), without it the positions stay as read.
void LoadModel(CAbcModel& model, const std::string& path, bool bake);

// The mesh build of the import command on an emptied host model: the material, then the meshes.
void BuildMeshes(const CAbcModel& model, msModel* host);

} // namespace bench

#endif
