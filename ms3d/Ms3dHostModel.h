// An .ms3d file read into the host model: per group one mesh, one host vertex per (file vertex,
// uv) with that vertex's bones, weights and extra word, a normal per corner; the materials, the
// joints with their keys in frames, the keyframer and the model comment.
#ifndef VORNICK_MS3D_MS3DHOSTMODEL_H
#define VORNICK_MS3D_MS3DHOSTMODEL_H

#include "host/msLib.h"
#include "ms3d/Ms3dRecords.h"

#include <cstdint>
#include <span>
#include <string>

// Reads the file whole and works out every mesh before the first host call: a refusal
// (CMs3dFileError) leaves the host model as it was. Otherwise the host model is emptied and built.
void ReadMs3dIntoHost(std::span<const std::uint8_t> bytes, const std::string& path,
                      msModel* hostModel);

#endif
