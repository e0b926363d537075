// What the converter writes for a picture: a new texture, or one like the texture the picture
// came from (that file's header whole, its format unless another is asked for, and its unused
// zero alpha kept zero), with the warnings of what the texture cannot hold.
#ifndef VORNICK_DTX_PICTURETODTX_H
#define VORNICK_DTX_PICTURETODTX_H

#include "dtx/DtxHeaderBytes.h"
#include "dtx/DtxTexture.h"
#include "dtx/RgbaPicture.h"
#include "warning/Warning.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A texture to write like: its whole file, and the name messages and warnings give it.
struct DtxOriginal
{
    std::span<const std::uint8_t> bytes;
    std::string path;
};

// What a texture written from a picture would be, found without compressing anything.
struct DtxPlan
{
    DtxHeaderBytes headerBytes{}; // the header as it is written
    DtxHeader header;             // the same, read back
    // The alpha is written 0 everywhere, as the original's unused alpha was; the picture, which
    // shows that alpha opaque, is fully opaque.
    bool alphaWrittenZero = false;
    Warnings warnings;
};

// Throws CDtxWriteError for a picture of a size no texture has, and CDtxFileError when the
// original is no texture the reader takes. Without a format the original's is used, else 32-bit.
DtxPlan PlanPictureToDtx(const RgbaPicture& picture, const DtxOriginal* original,
                         std::optional<DtxFormat> format);

struct DtxFromPicture
{
    std::vector<std::uint8_t> bytes; // the whole texture file
    DtxPlan plan;
};

// The plan above, then the texture written by it.
DtxFromPicture PictureToDtx(const RgbaPicture& picture, const DtxOriginal* original,
                            std::optional<DtxFormat> format);

#endif
