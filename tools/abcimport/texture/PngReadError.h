// The one error the PNG picture reader raises: its kind beside the message, so that callers and
// tests tell refusals apart without reading the words.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGREADERROR_H
#define VORNICK_TOOLS_ABCIMPORT_TEXTURE_PNGREADERROR_H

#include <stdexcept>
#include <string>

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

#endif
