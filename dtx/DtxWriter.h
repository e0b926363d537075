// Writes a picture as a DTX texture of version -5: the header given, with the picture's size and
// format set in it, then the mip chain made level from level and stored as 32-bit (B, G, R, A)
// texels or compressed blocks. Throws CDtxWriteError.
#ifndef VORNICK_DTX_DTXWRITER_H
#define VORNICK_DTX_DTXWRITER_H

#include "dtx/DtxHeaderBytes.h"
#include "dtx/DtxTexture.h"
#include "dtx/RgbaPicture.h"

#include <cstdint>
#include <string>
#include <vector>

// Refuses a size the texture cannot have (a side that is not a power of two from 1 to 4096), or
// a picture whose bytes do not match its size, naming the size.
void CheckDtxPicture(const RgbaPicture& picture);

// The whole file in memory. The mip count is the header's, cut to what the size allows.
std::vector<std::uint8_t> WriteDtx(const RgbaPicture& picture, DtxFormat format,
                                   const DtxHeaderBytes& header = NewDtxHeader());

// The same into a file: the texture is written beside `path` and then put in its place, so that
// a failed write leaves whatever file was there as it was.
void WriteDtxFile(const RgbaPicture& picture, DtxFormat format, const DtxHeaderBytes& header,
                  const std::string& path);

// Writes bytes made by WriteDtx to `path` in the same way.
void WriteDtxBytes(const std::vector<std::uint8_t>& bytes, const std::string& path);

#endif
