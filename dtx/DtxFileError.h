// The one error the texture reader raises: its kind, and the field, value and offset the message
// names, so that callers and tests can tell refusals apart without reading the words.
#ifndef VORNICK_DTX_DTXFILEERROR_H
#define VORNICK_DTX_DTXFILEERROR_H

#include <cstdint>
#include <stdexcept>
#include <string>

class CDtxFileError : public std::runtime_error
{
public:
    enum class Kind
    {
        CutShort,      // the file ends before a field or a mip that it announces
        BadField,      // a field holds a value the layout does not allow
        TrailingBytes, // bytes follow the last mip, of no known layout
        UnsupportedVersion,
        UnsupportedFormat, // a pixel format whose layout is not known (the 8-bit paletted one)
        CannotRead,        // the file cannot be opened or read
        NotATexture,       // the bytes are a model's (an ABC file or LTA text), not a texture's
    };

    CDtxFileError(Kind kind, const std::string& message, std::string field = {},
                  std::int64_t value = 0, std::uint64_t offset = 0)
        : std::runtime_error(message), m_kind(kind), m_field(std::move(field)), m_value(value),
          m_offset(offset)
    {
    }

    Kind GetKind() const { return m_kind; }
    const std::string& Field() const { return m_field; }
    std::int64_t Value() const { return m_value; }
    std::uint64_t Offset() const { return m_offset; }

private:
    Kind m_kind;
    std::string m_field;
    std::int64_t m_value;
    std::uint64_t m_offset;
};

#endif
