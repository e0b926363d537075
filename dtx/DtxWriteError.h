// The one error the texture writer raises: its kind beside the message, and the picture's size,
// so that callers and tests tell refusals apart without reading the words.
#ifndef VORNICK_DTX_DTXWRITEERROR_H
#define VORNICK_DTX_DTXWRITEERROR_H

#include <cstdint>
#include <stdexcept>
#include <string>

class CDtxWriteError : public std::runtime_error
{
public:
    enum class Kind
    {
        BadSize,         // a side that is not a power of two from 1 to 4096
        PictureMismatch, // the picture's bytes are not four for each of its pixels
        CannotWrite,     // the file cannot be created, written or put in place
    };

    CDtxWriteError(Kind kind, const std::string& message, std::uint32_t width = 0,
                   std::uint32_t height = 0)
        : std::runtime_error(message), m_kind(kind), m_width(width), m_height(height)
    {
    }

    Kind GetKind() const { return m_kind; }
    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }

private:
    Kind m_kind;
    std::uint32_t m_width, m_height;
};

#endif
