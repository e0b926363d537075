// The host model as the modeller saves it: an .ms3d file of version 4 with the 1.8 blocks
// (comments, extended vertices, joint colours, model settings), joints and keys included.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_MS3DWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_MS3DWRITER_H

#include "modellib/HostModel.h"

#include "warning/Warning.h"

#include <cstdint>
#include <string>
#include <vector>

struct Ms3dBytes
{
    std::vector<std::uint8_t> bytes;
    // NamesShortened when group, material or joint names were cut to 31 bytes or made unique in
    // their list, or texture names cut to 127 bytes.
    Warnings warnings;
};

// The bytes of a texture name the file holds, before the zero that ends it.
inline constexpr std::size_t kMs3dTextureNameBytes = 127;

// `textureFiles` holds a file name per material that takes the place of its texture name, where
// not empty: the picture written beside the file.
// Throws CExportError for a model past the file's counts (65,534 vertices or triangles, 255 groups,
// 128 materials, 128 joints, 65,535 keys of a kind on a joint), naming the count, and for what
// CheckExportable refuses.
Ms3dBytes BuildMs3d(const HostModel& model, const std::vector<std::string>& textureFiles = {});

#endif
