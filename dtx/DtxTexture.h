// A DTX texture as read: the header's fields, where each mip lies, and the stored bytes of mip 0.
#ifndef VORNICK_DTX_DTXTEXTURE_H
#define VORNICK_DTX_DTXTEXTURE_H

#include <cstdint>
#include <string>
#include <vector>

// The pixel format codes of the byte at 0x1A that have a known layout.
enum class DtxFormat : std::uint8_t
{
    Bgra32 = 3, // four bytes a pixel: B, G, R, A
    Dxt1 = 4,
    Dxt3 = 5,
    Dxt5 = 6,
};

struct DtxHeader
{
    std::uint32_t resType = 0;
    std::int32_t version = 0;
    std::uint16_t width = 0, height = 0;
    std::uint16_t mipCount = 0;
    std::uint16_t sections = 0;
    std::uint32_t flags = 0;
    std::uint32_t userFlags = 0;
    std::uint8_t textureGroup = 0;
    std::uint8_t mipsToUse = 0; // 0 is all of them
    DtxFormat format = DtxFormat::Bgra32;
    std::uint8_t nonS3tcMipOffset = 0;
    // The fields below are read where the layout places them by inference; nothing uses them.
    std::uint8_t uiMipOffset = 0;
    std::uint8_t texturePriority = 0;
    float detailScale = 0;
    std::int16_t detailAngle = 0;
    std::string command;           // the bytes up to the first NUL
    bool commandTerminated = true; // false when the 128 bytes hold no NUL
};

struct DtxMip
{
    std::uint32_t width = 0, height = 0;
    std::uint64_t offset = 0, bytes = 0;
};

struct DtxTexture
{
    DtxHeader header;
    std::vector<DtxMip> mips;       // largest first, as stored
    std::vector<std::uint8_t> mip0; // the stored bytes of mips[0]

    // The mips the engine uses: mipsToUse when set, else every stored one.
    unsigned MipsUsed() const { return header.mipsToUse ? header.mipsToUse : header.mipCount; }
};

#endif
