// Reads a PNG file given as a texture into an RGBA picture through libpng. The file is outside
// input: its header is checked before libpng sees it, libpng runs with its limits set (4096 x 4096
// at the most, no chunk larger than the picture needs) and skips the text, profile and unknown
// chunks unread; 8-bit RGB, RGBA, grey and palette pictures are taken, expanded to RGBA.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGPICTUREREADER_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGPICTUREREADER_H

#include "dtx/RgbaPicture.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

// The one error the PNG picture reader raises: its kind beside the message, so that callers and
// tests tell refusals apart without reading the words.
class CPngReadError : public std::runtime_error
{
public:
    enum class Kind
    {
        CannotRead,  // the file cannot be opened or read
        NotPng,      // the bytes do not begin as a PNG file does
        Damaged,     // a chunk is cut short, malformed or fails its check
        TooLarge,    // wider or taller than 4096 pixels, or a file larger than such a picture
        Unsupported, // a bit depth or colour type other than 8-bit RGB, RGBA, grey or palette
    };

    CPngReadError(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind)
    {
    }

    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind;
};

inline constexpr std::uint32_t kPngMaxSide = 4096;

// `path` names the picture in messages. Throws CPngReadError.
RgbaPicture ReadPngPicture(std::span<const std::uint8_t> bytes, const std::string& path);

// Reads the file once and decodes it; throws CPngReadError.
RgbaPicture ReadPngFile(const std::string& path);

#endif
