// The bounds-checked reader under the texture reader: it hands out little-endian values from bytes
// in memory and raises CDtxFileError, naming the field and its offset, for any read past the end.
#ifndef VORNICK_DTX_DTXCURSOR_H
#define VORNICK_DTX_DTXCURSOR_H

#include "dtx/DtxFileError.h"

#include <cstdint>
#include <span>
#include <string>

class CDtxCursor
{
public:
    // `path` names the file in messages.
    CDtxCursor(std::span<const std::uint8_t> bytes, std::string path)
        : m_bytes(bytes), m_path(std::move(path))
    {
    }

    std::uint64_t Position() const { return m_position; }
    std::uint64_t Size() const { return m_bytes.size(); }
    std::uint64_t Remaining() const { return m_bytes.size() - m_position; }
    const std::string& Path() const { return m_path; }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

    std::uint8_t U8(const char* field) { return static_cast<std::uint8_t>(Little(field, 1)); }
    std::uint16_t U16(const char* field) { return static_cast<std::uint16_t>(Little(field, 2)); }
    std::int16_t S16(const char* field) { return static_cast<std::int16_t>(U16(field)); }
    std::uint32_t U32(const char* field) { return static_cast<std::uint32_t>(Little(field, 4)); }
    std::int32_t S32(const char* field) { return static_cast<std::int32_t>(U32(field)); }
    float F32(const char* field);

    // The next `count` bytes, which stay in the caller's buffer.
    std::span<const std::uint8_t> Take(std::uint64_t count, const char* field);

    // Refuses `count` more bytes for `field` unless the file still holds them.
    void Require(std::uint64_t count, const char* field) const;

    // "Damaged texture: <path>: <field> <value> at offset <offset> <problem>".
    [[noreturn]] void Fail(CDtxFileError::Kind kind, const std::string& field, std::int64_t value,
                           std::uint64_t offset, const std::string& problem) const;
    // The same with the words after the path given whole.
    [[noreturn]] void FailWith(CDtxFileError::Kind kind, const std::string& field,
                               std::int64_t value, std::uint64_t offset,
                               const std::string& words) const;

private:
    std::uint64_t Little(const char* field, unsigned size);

    std::span<const std::uint8_t> m_bytes;
    std::string m_path;
    std::uint64_t m_position = 0;
};

#endif
