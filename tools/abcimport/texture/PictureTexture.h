// A PNG picture as the DTX texture it converts to: the picture read by the PNG reader, then the
// texture planned or written, new or like a texture read once for the whole run.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_PICTURETEXTURE_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_PICTURETEXTURE_H

#include "dtx/DtxTexture.h"
#include "dtx/PictureToDtx.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What every picture of a run is written as.
struct DtxRequest
{
    std::optional<DtxFormat> format; // else the like texture's, else 32-bit
    std::string likePath;            // empty for a new texture
    // The like texture's whole file, read before any texture is written, so that the output
    // may be that file itself.
    std::vector<std::uint8_t> likeBytes;
};

// Reads the texture at `request.likePath` into `request.likeBytes`; the reader's words when it
// cannot be read or is no texture the reader takes, empty when it is.
std::string ReadLikeTexture(DtxRequest& request);

struct PictureTexture
{
    enum class Refusal
    {
        None,
        Picture,     // the PNG reader's: no PNG, damaged, too large, a kind it does not read
        Size,        // a side that is not a power of two from 1 to 4096
        Like,        // the like texture is one the reader refuses
        OutOfMemory, // the picture or its texture does not fit in memory
    };
    Refusal refusal = Refusal::None;
    std::string words;                   // the refusal's; empty when the picture converts
    std::uint32_t width = 0, height = 0; // the picture's
    DtxPlan plan;
    std::vector<std::uint8_t> bytes; // the texture's whole file, when written
};

// Reads the picture at `path` and plans its texture; with `write`, makes the texture's file too.
PictureTexture PictureToTexture(const std::string& path, const DtxRequest& request, bool write);

// "the 256x256 picture into a new DXT1 texture of 4 mips", "... like skin.dtx"
std::string PictureTextureText(const PictureTexture& texture, const DtxRequest& request);

#endif
