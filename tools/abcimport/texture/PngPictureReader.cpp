#include "tools/abcimport/texture/PngPictureReader.h"

#include "tools/abcimport/load/LoadedInput.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

using Kind = CPngReadError::Kind;

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the first chunk's length and type, and the 13 bytes of its header.
constexpr std::size_t kHeaderBytes = 8 + 8 + 13;
// Palettes, transparency and the other chunks a picture needs are far smaller; libpng lets the
// image data through up to what the header's rows need, whatever this says.
constexpr png_alloc_size_t kMaxChunkBytes = 64 * 1024;
// The filtered rows of the largest picture, with room for the compressor's own bytes and for
// chunks that are skipped.
constexpr std::uint64_t kMaxFileBytes =
    std::uint64_t{kPngMaxSide} * (kPngMaxSide * 4 + 1) * 17 / 16 + 1024 * 1024;
// Chunks nothing here uses; libpng would decompress or keep some of them.
constexpr png_byte kSkipped[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf\0tIME\0pCAL\0sCAL";

struct PngHeader
{
    std::uint32_t width = 0, height = 0;
    std::uint8_t depth = 0, colour = 0;
};

// The bytes handed to libpng, never past their end; and the first problem libpng met.
struct ReadState
{
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    char problem[160] = "";
};

[[noreturn]] void Refuse(Kind kind, const std::string& path, const std::string& words)
{
    throw CPngReadError(kind, "Damaged texture: " + path + ": " + words);
}

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

const char* ColourName(std::uint8_t colour)
{
    switch (colour)
    {
    case PNG_COLOR_TYPE_GRAY:
        return "grey";
    case PNG_COLOR_TYPE_RGB:
        return "RGB";
    case PNG_COLOR_TYPE_PALETTE:
        return "palette";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return "grey with alpha";
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return "RGBA";
    }
    return "unknown";
}

// The header is checked here, before libpng reads anything: its size and kind decide whether the
// picture is read at all.
PngHeader CheckHeader(std::span<const std::uint8_t> bytes, const std::string& path)
{
    if (bytes.size() < sizeof kSignature ||
        std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        throw CPngReadError(Kind::NotPng, "Not a PNG picture: " + path);
    if (bytes.size() < kHeaderBytes)
        Refuse(Kind::Damaged, path,
               "the file ends at offset " + std::to_string(bytes.size()) + " inside its header");
    if (BigEndian(bytes, 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        Refuse(Kind::Damaged, path,
               "the first chunk at offset 8 is not a header (IHDR) of 13 bytes");
    PngHeader header{BigEndian(bytes, 16), BigEndian(bytes, 20), bytes[24], bytes[25]};
    if (header.width == 0 || header.height == 0)
        Refuse(Kind::Damaged, path,
               "the header gives a picture of " + std::to_string(header.width) + "x" +
                   std::to_string(header.height) + " pixels");
    if (header.width > kPngMaxSide || header.height > kPngMaxSide)
        throw CPngReadError(Kind::TooLarge, "Texture too large: " + path + ": " +
                                                std::to_string(header.width) + "x" +
                                                std::to_string(header.height) + " pixels; " +
                                                std::to_string(kPngMaxSide) + "x" +
                                                std::to_string(kPngMaxSide) + " at the most");
    const bool knownColour =
        header.colour == PNG_COLOR_TYPE_GRAY || header.colour == PNG_COLOR_TYPE_RGB ||
        header.colour == PNG_COLOR_TYPE_PALETTE || header.colour == PNG_COLOR_TYPE_RGB_ALPHA;
    if (header.depth != 8 || !knownColour)
        throw CPngReadError(Kind::Unsupported,
                            "PNG picture of " + std::to_string(header.depth) + " bits, " +
                                ColourName(header.colour) + " (colour type " +
                                std::to_string(header.colour) + "), is not supported: " + path +
                                " (8-bit RGB, RGBA, grey or palette only)");
    return header;
}

void ReadBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (length > state->bytes.size() - state->at)
        png_error(png, "the file ends inside a chunk");
    std::memcpy(out, state->bytes.data() + state->at, length);
    state->at += length;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    if (state->problem[0] == '\0')
        std::snprintf(state->problem, sizeof state->problem, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Each row holds the picture's palette indices in its first bytes; they are turned into RGBA from
// the right, so that no index is overwritten before it is read. libpng would give an index past
// the palette the colour black; here it is damage.
void ExpandPalette(png_structp png, png_infop info, const PngHeader& header, png_bytep* rows)
{
    png_colorp colours = nullptr;
    int colourCount = 0;
    if (png_get_PLTE(png, info, &colours, &colourCount) == 0 || colourCount <= 0)
        png_error(png, "the palette (PLTE) is missing");
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr) == 0)
        alphaCount = 0;
    for (std::uint32_t y = 0; y < header.height; ++y)
    {
        for (std::uint32_t x = header.width; x-- > 0;)
        {
            const int index = rows[y][x];
            if (index >= colourCount)
                png_error(png, "a pixel names a colour past the end of the palette");
            png_bytep pixel = rows[y] + std::size_t{x} * 4;
            pixel[3] = index < alphaCount ? alphas[index] : 0xFF;
            pixel[0] = colours[index].red;
            pixel[1] = colours[index].green;
            pixel[2] = colours[index].blue;
        }
    }
}

// libpng reports errors by longjmp; only plain data lives in this frame, so that nothing with a
// destructor is skipped. `rows` points into a picture of the header's size, four bytes a pixel.
bool DecodeRows(ReadState& state, const PngHeader& header, png_bytep* rows)
{
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    if (!png)
    {
        std::snprintf(state.problem, sizeof state.problem, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &state, ReadBytes);
    // What libpng would let pass with a warning (a palette index past the palette, image data
    // left over) is damage all the same.
    png_set_benign_errors(png, 0);
    png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
    png_set_chunk_cache_max(png, 64);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, sizeof kSkipped / 5);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != header.width ||
        png_get_image_height(png, info) != header.height ||
        png_get_bit_depth(png, info) != header.depth)
        png_error(png, "the header changed while it was read");
    const bool palette = header.colour == PNG_COLOR_TYPE_PALETTE;
    if (header.colour == PNG_COLOR_TYPE_GRAY)
        png_set_gray_to_rgb(png);
    if (!palette && png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    else if (!palette && header.colour != PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{header.width} * (palette ? 1 : 4))
        png_error(png, "the rows do not hold the bytes their pixels need");
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    if (palette)
        ExpandPalette(png, info, header, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

RgbaPicture ReadPngPicture(std::span<const std::uint8_t> bytes, const std::string& path)
{
    const PngHeader header = CheckHeader(bytes, path);
    RgbaPicture picture;
    picture.width = header.width;
    picture.height = header.height;
    const std::size_t rowBytes = std::size_t{header.width} * 4;
    picture.rgba.assign(rowBytes * header.height, 0);
    std::vector<png_bytep> rows(header.height);
    for (std::uint32_t y = 0; y < header.height; ++y)
        rows[y] = picture.rgba.data() + y * rowBytes;
    ReadState state;
    state.bytes = bytes;
    if (!DecodeRows(state, header, rows.data()))
        Refuse(Kind::Damaged, path, state.problem);
    return picture;
}

RgbaPicture ReadPngFile(const std::string& path)
{
    const InputBytes read = ReadInputBytes(path, kMaxFileBytes);
    if (read.status == ImportStatus::Imported)
        return ReadPngPicture(read.bytes, path);
    if (read.status == ImportStatus::TooLarge)
        throw CPngReadError(Kind::TooLarge, "Texture too large: " + path + ": " + read.problem);
    throw CPngReadError(Kind::CannotRead, "Cannot read " + path + ": " + read.problem);
}
