// Reads a DTX texture of version -5 from bytes in memory or from a file, refusing with
// CDtxFileError anything the layout does not allow before any array is sized from the file.
#ifndef VORNICK_DTX_DTXREADER_H
#define VORNICK_DTX_DTXREADER_H

#include "dtx/DtxTexture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::uint64_t kDtxHeaderBytes = 164;
inline constexpr std::uint32_t kDtxMaxSide = 4096;

// `path` names the file in messages.
DtxTexture ReadDtx(std::span<const std::uint8_t> bytes, const std::string& path);

// The header alone, checked as ReadDtx checks it; `bytes` may stop after the header.
DtxHeader ReadDtxHeader(std::span<const std::uint8_t> bytes, const std::string& path);

// The whole file read once; a file larger than the largest texture the reader takes is refused
// before it is read in full. Throws CDtxFileError.
std::vector<std::uint8_t> ReadDtxFileBytes(const std::string& path);

// ReadDtxFileBytes, then ReadDtx.
DtxTexture ReadDtxFile(const std::string& path);

#endif
