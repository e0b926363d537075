/*
 * Parses a texture held in memory and refuses one that breaks the layout with an error naming the
 * field and its offset. ReadHeader moves one cursor over the fields in file order, and later
 * checks lean on fields already stored, so the order of the reads is the layout itself. ReadDtx
 * goes on from there over the mips. ReadDtxFile first loads the bytes through ReadDtxFileBytes,
 * which limits how much it takes.
 */
#include "dtx/DtxReader.h"

#include "dtx/DtxCursor.h"
#include "dtx/DtxFormatInfo.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{

constexpr std::int32_t kVersion = -5;
constexpr std::uint64_t kHeaderStartBytes = 24;
constexpr std::uint64_t kCommandBytes = 128;
using Kind = CDtxFileError::Kind;

std::uint16_t ReadSide(CDtxCursor& cursor, const char* field)
{
    // Taken before the read, since reading moves the cursor on and the error must name where the
    // field starts.
    const std::uint64_t offset = cursor.Position();
    const std::uint16_t side = cursor.U16(field);
    if (side == 0 || side > kDtxMaxSide || !std::has_single_bit(side))
        cursor.Fail(Kind::BadField, field, side, offset,
                    "is not a power of two from 1 to " + std::to_string(kDtxMaxSide));
    return side;
}

// Needs the width and height read before it, as they bound the count: 256x64 allows bit_width(256)
// = 9 levels.
void ReadMipCounts(CDtxCursor& cursor, DtxHeader& header)
{
    const std::uint64_t offset = cursor.Position();
    header.mipCount = cursor.U16("mip count");
    // Both sides are powers of two: a level for each halving down to 1x1.
    const unsigned most = std::bit_width(unsigned{std::max(header.width, header.height)});
    if (header.mipCount == 0 || header.mipCount > most)
        cursor.Fail(Kind::BadField, "mip count", header.mipCount, offset,
                    "is not from 1 to the " + std::to_string(most) + " levels of a " +
                        std::to_string(header.width) + "x" + std::to_string(header.height) +
                        " texture");
    const std::uint64_t sectionsOffset = cursor.Position();
    header.sections = cursor.U16("sections");
    if (header.sections != 0)
        cursor.Fail(Kind::BadField, "sections", header.sections, sectionsOffset,
                    "is not 0: sections after the mips have no known layout");
}

// Runs after ReadMipCounts, whose count bounds the mips to use; a value of 0 passes.
void ReadExtra(CDtxCursor& cursor, DtxHeader& header)
{
    header.textureGroup = cursor.U8("texture group");
    const std::uint64_t mipsOffset = cursor.Position();
    header.mipsToUse = cursor.U8("mips to use");
    if (header.mipsToUse > header.mipCount)
        cursor.Fail(Kind::BadField, "mips to use", header.mipsToUse, mipsOffset,
                    "is more than the " + std::to_string(header.mipCount) + " mips stored");
    const std::uint64_t formatOffset = cursor.Position();
    const std::uint8_t format = cursor.U8("pixel format");
    // Kept apart from the range check below so that callers can tell an unsupported format from a
    // bad field.
    if (format == 0)
        throw CDtxFileError(Kind::UnsupportedFormat,
                            "8-bit paletted DTX textures are not supported (pixel format 0 at "
                            "offset " +
                                std::to_string(formatOffset) + "): " + cursor.Path(),
                            "pixel format", 0, formatOffset);
    if (format < 3 || format > 6)
        cursor.Fail(Kind::BadField, "pixel format", format, formatOffset,
                    "is not one of 3 (32-bit), 4 (DXT1), 5 (DXT3) and 6 (DXT5)");
    // Only 3 to 6 get here, so the cast yields no format other than those the message lists.
    header.format = static_cast<DtxFormat>(format);
    header.nonS3tcMipOffset = cursor.U8("non-S3TC mip offset");
    header.uiMipOffset = cursor.U8("UI mip offset");
    header.texturePriority = cursor.U8("texture priority");
    header.detailScale = cursor.F32("detail scale");
    header.detailAngle = cursor.S16("detail angle");
}

// The command string is read up to its NUL and never past the header's end; the bytes after the
// NUL are whatever memory the writing tool left there.
void ReadCommand(CDtxCursor& cursor, DtxHeader& header)
{
    // All 128 bytes are taken however short the string is, which leaves the cursor at mip 0,
    // offset 164.
    const auto bytes = cursor.Take(kCommandBytes, "command string");
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    header.command.assign(bytes.begin(), end);
    // Without a NUL the command is all 128 bytes and this is false.
    header.commandTerminated = end != bytes.end();
}

// What the bytes are when they are a model rather than a texture: an ABC file starts with the
// name of its first section, "Header", after the name's 16-bit length; LTA text with '('.
const char* ModelKindOf(std::span<const std::uint8_t> bytes)
{
    // The length 6 as two little-endian bytes, then the name in lower case. Only the file's bytes
    // go through tolower, which leaves a 6 and a 0 as they are.
    static constexpr std::uint8_t kAbcStart[] = {6, 0, 'h', 'e', 'a', 'd', 'e', 'r'};
    if (bytes.size() >= sizeof kAbcStart &&
        std::equal(std::begin(kAbcStart), std::end(kAbcStart), bytes.begin(),
                   [](std::uint8_t a, std::uint8_t b) { return a == std::tolower(b); }))
        return "an ABC model";
    const auto first = std::find_if(bytes.begin(), bytes.end(),
                                    [](std::uint8_t c)
                                    { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
    // White space may come before the bracket; bytes that are empty or all white space match
    // nothing.
    if (first != bytes.end() && *first == '(')
        return "an LTA model";
    return nullptr;
}

DtxHeader ReadHeader(CDtxCursor& cursor)
{
    // Told apart first, since a model's bytes read as a texture of a nonsense version.
    if (const char* model = ModelKindOf(cursor.Bytes()))
        throw CDtxFileError(Kind::NotATexture,
                            "Not a DTX texture: " + cursor.Path() + ": it is " + model, "start", 0,
                            0);
    // Only the first 24 bytes are required here. The full header is asked for after the version
    // check, so a short file of another version is refused for its version.
    if (cursor.Size() < kHeaderStartBytes)
        cursor.Fail(Kind::CutShort, "file size", static_cast<std::int64_t>(cursor.Size()), 0,
                    "is less than the " + std::to_string(kHeaderStartBytes) +
                        " bytes every texture header starts with");
    DtxHeader header;
    header.resType = cursor.U32("resource type");
    header.version = cursor.S32("version");
    // Checked ahead of the resource type, though stored after it, so a file wrong in both is
    // reported by its version.
    if (header.version != kVersion)
        throw CDtxFileError(Kind::UnsupportedVersion,
                            "DTX version " + std::to_string(header.version) +
                                " is not supported: " + cursor.Path(),
                            "version", header.version, 4);
    if (header.resType != 0)
        cursor.Fail(Kind::BadField, "resource type", header.resType, 0, "is not 0");
    // Past this check the header's fields, 24 + 12 + 128 = 164 bytes, cannot run out.
    if (cursor.Size() < kDtxHeaderBytes)
        cursor.Fail(Kind::CutShort, "file size", static_cast<std::int64_t>(cursor.Size()), 0,
                    "is less than the " + std::to_string(kDtxHeaderBytes) + " bytes of a version " +
                        std::to_string(kVersion) + " header");
    header.width = ReadSide(cursor, "width");
    header.height = ReadSide(cursor, "height");
    ReadMipCounts(cursor, header);
    header.flags = cursor.U32("flags");
    header.userFlags = cursor.U32("user flags");
    ReadExtra(cursor, header);
    ReadCommand(cursor, header);
    return header;
}

} // namespace

// The mips are neither measured nor needed, so the first 164 bytes of a file are enough.
DtxHeader ReadDtxHeader(std::span<const std::uint8_t> bytes, const std::string& path)
{
    CDtxCursor cursor(bytes, path);
    return ReadHeader(cursor);
}

DtxTexture ReadDtx(std::span<const std::uint8_t> bytes, const std::string& path)
{
    CDtxCursor cursor(bytes, path);
    DtxTexture texture;
    texture.header = ReadHeader(cursor);
    const DtxHeader& header = texture.header;
    // Every mip is measured against the bytes left before mip 0 is copied out.
    std::vector<DtxMip> mips(header.mipCount);
    // The mips are packed without gaps from offset 164. An 8x8 DXT1 texture with four mips has 32,
    // 8, 8 and 8 bytes at 164, 196, 204 and 212, and the file must end at 220.
    for (unsigned level = 0; level < header.mipCount; ++level)
    {
        DtxMip& mip = mips[level];
        // The shorter side can shift to 0 while the longer still has levels to go: at level 7 of a
        // 256x64 texture 64 >> 7 is 0, and the mip is 2x1.
        mip.width = std::max(1u, unsigned{header.width} >> level);
        mip.height = std::max(1u, unsigned{header.height} >> level);
        mip.offset = cursor.Position();
        mip.bytes = DtxMipBytes(header.format, mip.width, mip.height);
        if (mip.bytes > cursor.Remaining())
            cursor.FailWith(Kind::CutShort, "mip " + std::to_string(level),
                            static_cast<std::int64_t>(mip.bytes), mip.offset,
                            "mip " + std::to_string(level) + " (" + std::to_string(mip.width) +
                                "x" + std::to_string(mip.height) + ", " +
                                std::to_string(mip.bytes) + " bytes) at offset " +
                                std::to_string(mip.offset) + " runs past the end of the file at " +
                                "offset " + std::to_string(cursor.Size()));
        cursor.Take(mip.bytes, "mip");
    }
    if (cursor.Remaining() != 0)
        cursor.FailWith(Kind::TrailingBytes, "end of the mips",
                        static_cast<std::int64_t>(cursor.Remaining()), cursor.Position(),
                        std::to_string(cursor.Remaining()) +
                            " bytes follow the last mip at offset " +
                            std::to_string(cursor.Position()) + ", in no known layout");
    // There is at least one mip, since ReadMipCounts refuses 0. Only mip 0 is copied out; the
    // others are recorded by size and offset.
    const auto first = bytes.subspan(mips[0].offset, mips[0].bytes);
    texture.mip0.assign(first.begin(), first.end());
    texture.mips = std::move(mips);
    return texture;
}

// Each mip below the first has a quarter of the bytes of the one above, so a whole chain stays
// under 4/3 of mip 0, which is where the limit's 4 / 3 comes from.
std::vector<std::uint8_t> ReadDtxFileBytes(const std::string& path)
{
    // The largest texture the reader takes: 4096x4096 at four bytes a pixel, every mip stored.
    constexpr std::uint64_t kLargest =
        kDtxHeaderBytes + std::uint64_t{kDtxMaxSide} * kDtxMaxSide * 4 * 4 / 3 + 64;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw CDtxFileError(Kind::CannotRead, "Cannot read " + path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    // A regular file's size is known up front; a pipe or device grows the buffer as it goes.
    std::error_code sizeError;
    const std::uint64_t size = std::filesystem::file_size(path, sizeError);
    // The size is only a hint for the reserve, capped so that a huge file does not claim memory
    // for all its bytes.
    if (!sizeError)
        bytes.reserve(static_cast<std::size_t>(std::min(size, kLargest + 1)));
    std::uint8_t chunk[64 * 1024];
    bool failed = false;
    for (;;)
    {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        failed = std::ferror(file) != 0;
        // A short count means the end or an error. The size test stops an endless source at most
        // one chunk past the limit.
        if (got < sizeof chunk || failed || bytes.size() > kLargest)
            break;
    }
    // Saved first, because fclose may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed)
        throw CDtxFileError(Kind::CannotRead,
                            "Cannot read " + path + ": " +
                                (error ? std::strerror(error) : "the read failed"));
    if (bytes.size() > kLargest)
        throw CDtxFileError(Kind::TrailingBytes,
                            "Damaged texture: " + path + ": the file is larger than the " +
                                std::to_string(kLargest) + " bytes of the largest texture",
                            "file size", static_cast<std::int64_t>(bytes.size()), 0);
    return bytes;
}

DtxTexture ReadDtxFile(const std::string& path)
{
    // The temporary buffer lives until ReadDtx has returned, and the texture holds its own copy of
    // mip 0.
    return ReadDtx(ReadDtxFileBytes(path), path);
}
