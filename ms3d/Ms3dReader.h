// Reads an .ms3d file of version 4, with the 1.8 blocks where the file has them, refusing with
// CMs3dFileError anything the layout does not allow, each count checked against the bytes left
// before anything is sized from it.
#ifndef VORNICK_MS3D_MS3DREADER_H
#define VORNICK_MS3D_MS3DREADER_H

#include "ms3d/Ms3dRecords.h"

#include <cstdint>
#include <span>
#include <string>

// `path` names the file in messages. Bytes after the blocks the reader takes (the joint colours
// and the model settings, or anything later) are left unread.
Ms3dFile ReadMs3d(std::span<const std::uint8_t> bytes, const std::string& path);

#endif
