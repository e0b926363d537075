// The bounds-checked reader under the .ms3d reader: little-endian values from bytes in memory,
// and CMs3dFileError, naming the field and its offset, for any read past the end and for a list
// whose records the bytes left cannot hold.
#ifndef VORNICK_MS3D_MS3DCURSOR_H
#define VORNICK_MS3D_MS3DCURSOR_H

#include "ms3d/Ms3dFileError.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

class CMs3dCursor
{
public:
    // `path` names the file in messages.
    CMs3dCursor(std::span<const std::uint8_t> bytes, std::string path)
        : m_bytes(bytes), m_path(std::move(path))
    {
    }

    std::uint64_t Position() const { return m_position; }
    std::uint64_t Remaining() const { return m_bytes.size() - m_position; }

    std::uint8_t U8(const char* field) { return static_cast<std::uint8_t>(Little(field, 1)); }
    std::int8_t S8(const char* field) { return static_cast<std::int8_t>(U8(field)); }
    std::uint16_t U16(const char* field) { return static_cast<std::uint16_t>(Little(field, 2)); }
    std::uint32_t U32(const char* field) { return static_cast<std::uint32_t>(Little(field, 4)); }
    std::int32_t S32(const char* field) { return static_cast<std::int32_t>(U32(field)); }
    float F32(const char* field);
    template <std::size_t N> std::array<float, N> Floats(const char* field)
    {
        std::array<float, N> out{};
        for (float& v : out)
            v = F32(field);
        return out;
    }
    // A fixed-size text field: its bytes up to the first zero.
    std::string Text(std::uint64_t size, const char* field);
    void Skip(std::uint64_t count, const char* field);

    // Refuses a list of `count` records of `recordBytes` each unless the bytes left hold them,
    // before anything is sized for it.
    void RequireList(std::uint64_t count, std::uint64_t recordBytes, const char* field) const;

    // "Damaged .ms3d file: <path>: <field> <value> at offset <offset> <problem>" (or "Not an"
    // or "Unsupported" for those kinds).
    [[noreturn]] void Fail(CMs3dFileError::Kind kind, const std::string& field, std::int64_t value,
                           std::uint64_t offset, const std::string& problem) const;

private:
    void Require(std::uint64_t count, const char* field) const;
    std::uint64_t Little(const char* field, unsigned size);

    std::span<const std::uint8_t> m_bytes;
    std::string m_path;
    std::uint64_t m_position = 0;
};

#endif
