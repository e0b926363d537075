// The one error the .ms3d reader raises: its kind, and the field, value and offset the message
// names, so that callers and tests can tell refusals apart without reading the words.
#ifndef VORNICK_MS3D_MS3DFILEERROR_H
#define VORNICK_MS3D_MS3DFILEERROR_H

#include <cstdint>
#include <stdexcept>
#include <string>

class CMs3dFileError : public std::runtime_error
{
public:
    enum class Kind
    {
        NotMs3dFile,        // the file does not begin with the modeller's mark
        UnsupportedVersion, // a version, or a block's sub-version, of no known layout
        CutShort,           // the file ends before a record or a list it announces
        BadField,           // a field holds a value the layout does not allow
        TooLarge,           // past what the modeller's model holds
    };

    CMs3dFileError(Kind kind, const std::string& message, std::string field, std::int64_t value,
                   std::uint64_t offset)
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
