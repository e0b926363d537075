/*
 * Builds a whole DTX file in memory and puts it on disk. WriteDtx checks the picture, fits the
 * header to it, takes the mip count from the fitted header and sizes one buffer for header and
 * chain, which the 32-bit or the block routine then fills level by level. WriteDtxBytes writes a
 * side file and renames it. The fill routines check nothing themselves, so CheckDtxPicture has to
 * come first.
 */
#include "dtx/DtxWriter.h"

#include "dtx/DtxBlockEncoder.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxMipChain.h"
#include "dtx/DtxWriteError.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

namespace
{

using Kind = CDtxWriteError::Kind;

std::string SizeText(const RgbaPicture& picture)
{
    return std::to_string(picture.width) + "x" + std::to_string(picture.height);
}

// A power of two halves without remainder down to 1, so the shifts and divisions of the mip loops
// agree on each level's size.
bool GoodSide(std::uint32_t side)
{
    return side >= 1 && side <= kDtxMaxSide && std::has_single_bit(side);
}

std::uint64_t ChainBytes(DtxFormat format, std::uint32_t width, std::uint32_t height, unsigned mips)
{
    // A side that reaches 1 stays there while the other goes on halving: 8x2 gives 8x2, 4x1, 2x1
    // and 1x1. The fill routines must step through the same sizes to end where the buffer ends.
    std::uint64_t bytes = 0;
    for (unsigned level = 0; level < mips; ++level)
        bytes += DtxMipBytes(format, std::max(1u, width >> level), std::max(1u, height >> level));
    return bytes;
}

// 32-bit levels are halved where they are stored: the mean of each channel does not depend on
// the order of the channels.
void WriteBgraChain(const RgbaPicture& picture, unsigned mips, std::uint8_t* out)
{
    const std::uint8_t* in = picture.rgba.data();
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        out[i] = in[i + 2];
        out[i + 1] = in[i + 1];
        out[i + 2] = in[i];
        out[i + 3] = in[i + 3];
    }
    std::uint32_t width = picture.width, height = picture.height;
    for (unsigned level = 1; level < mips; ++level)
    {
        // The next level starts right behind this one, 64 bytes on for a 4x4 level, so the halving
        // reads stored texels and writes after them without overlap.
        std::uint8_t* below = out + std::size_t{width} * height * 4;
        HalveMip(out, width, height, below);
        out = below;
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
}

// Each compressed level is made from the uncompressed level above it and compressed on its own.
void WriteBlockChain(const RgbaPicture& picture, DtxFormat format, unsigned mips, std::uint8_t* out)
{
    RgbaPicture above, below;
    // The first level is read straight from the caller's picture, which spares a copy.
    const RgbaPicture* level = &picture;
    for (unsigned i = 0; i < mips; ++i)
    {
        if (i > 0)
        {
            HalveMipInto(*level, below);
            // The new level becomes `above` and the spent one the next target, so source and
            // target are different pictures at each halving.
            std::swap(above, below);
            level = &above;
        }
        const std::uint64_t bytes = DtxMipBytes(format, level->width, level->height);
        EncodeDtxBlocks(format, *level, std::span<std::uint8_t>(out, bytes));
        out += bytes;
    }
}

[[noreturn]] void CannotWrite(const std::string& path, const std::string& why)
{
    throw CDtxWriteError(Kind::CannotWrite, "Cannot write " + path + ": " + why);
}

} // namespace

void CheckDtxPicture(const RgbaPicture& picture)
{
    for (const auto& [name, side] : {std::pair{"width", picture.width}, {"height", picture.height}})
    {
        if (!GoodSide(side))
            throw CDtxWriteError(Kind::BadSize,
                                 "A " + SizeText(picture) +
                                     " picture cannot be a DTX texture: its " + name + " " +
                                     std::to_string(side) + " is not a power of two from 1 to " +
                                     std::to_string(kDtxMaxSide),
                                 picture.width, picture.height);
    }
    // Tested after the sides, so the product is at most 4096 * 4096 * 4 = 67108864.
    if (picture.rgba.size() != std::size_t{picture.width} * picture.height * 4)
        throw CDtxWriteError(Kind::PictureMismatch,
                             "A " + SizeText(picture) + " picture holds " +
                                 std::to_string(picture.rgba.size()) + " bytes, not four a pixel",
                             picture.width, picture.height);
}

std::vector<std::uint8_t> WriteDtx(const RgbaPicture& picture, DtxFormat format,
                                   const DtxHeaderBytes& header)
{
    CheckDtxPicture(picture);
    const DtxHeaderBytes sized = SizedDtxHeader(header, picture.width, picture.height, format);
    // Read from the fitted header, not the one passed in, so the chain has as many levels as the
    // written header states.
    const unsigned mips = DtxHeaderMipCount(sized);
    std::vector<std::uint8_t> bytes(kDtxHeaderBytes +
                                    ChainBytes(format, picture.width, picture.height, mips));
    std::copy(sized.begin(), sized.end(), bytes.begin());
    std::uint8_t* chain = bytes.data() + kDtxHeaderBytes;
    if (format == DtxFormat::Bgra32)
        WriteBgraChain(picture, mips, chain);
    else
        WriteBlockChain(picture, format, mips, chain);
    return bytes;
}

void WriteDtxFile(const RgbaPicture& picture, DtxFormat format, const DtxHeaderBytes& header,
                  const std::string& path)
{
    WriteDtxBytes(WriteDtx(picture, format, header), path);
}

void WriteDtxBytes(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file)
        CannotWrite(path, std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Copied at once, because fclose may set errno anew.
    const int writeError = errno;
    // Buffered bytes may leave only here, so a full disk can show up at the close after a write
    // that seemed complete.
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    std::error_code ignored;
    if (!written || !closed)
    {
        // A failed removal is ignored so that the message gives the first cause.
        std::filesystem::remove(part, ignored);
        CannotWrite(path, std::strerror(!written ? writeError : closeError));
    }
    std::error_code renamed;
    std::filesystem::rename(part, path, renamed);
    if (renamed)
    {
        std::filesystem::remove(part, ignored);
        CannotWrite(path, renamed.message());
    }
}
