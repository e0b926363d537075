/*
 * Decodes values from a byte span, front to back. Each read first checks that enough bytes are
 * left, then decodes and moves the position, so a read that throws leaves the position at the
 * start of its field. The integer and float reads all come down to Little, and the failed checks
 * end in Fail, which builds the message and throws.
 */
#include "ms3d/Ms3dCursor.h"

#include <algorithm>
#include <bit>

float CMs3dCursor::F32(const char* field)
{
    return std::bit_cast<float>(U32(field));
}

std::string CMs3dCursor::Text(std::uint64_t size, const char* field)
{
    // This has to precede the iterator arithmetic, which would otherwise run past the span.
    Require(size, field);
    const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position);
    const auto end = std::find(begin, begin + static_cast<std::ptrdiff_t>(size), 0);
    // The position moves by the whole field, not by the text's length, so the next field is found
    // at its place.
    m_position += size;
    return std::string(begin, end);
}

void CMs3dCursor::Skip(std::uint64_t count, const char* field)
{
    Require(count, field);
    m_position += count;
}

std::uint64_t CMs3dCursor::Little(const char* field, unsigned size)
{
    Require(size, field);
    std::uint64_t value = 0;
    // The first byte is the lowest: 0x34 then 0x12 gives 0x1234.
    for (unsigned i = 0; i < size; ++i)
        value |= std::uint64_t{m_bytes[m_position + i]} << (8 * i);
    m_position += size;
    return value;
}

void CMs3dCursor::Require(std::uint64_t count, const char* field) const
{
    // Comparing with the bytes left avoids adding count to the position, a sum that could wrap
    // around.
    if (count <= Remaining())
        return;
    Fail(CMs3dFileError::Kind::CutShort, field, static_cast<std::int64_t>(count), m_position,
         "needs that many bytes, but the file ends at offset " + std::to_string(m_bytes.size()));
}

void CMs3dCursor::RequireList(std::uint64_t count, std::uint64_t recordBytes,
                              const char* field) const
{
    // Both are at most 32 bits wide, so the product cannot overflow.
    if (count * recordBytes <= Remaining())
        return;
    Fail(CMs3dFileError::Kind::CutShort, field, static_cast<std::int64_t>(count), m_position,
         "announces " + std::to_string(count * recordBytes) + " bytes of records, but only " +
             std::to_string(Remaining()) + " are left");
}

void CMs3dCursor::Fail(CMs3dFileError::Kind kind, const std::string& field, std::int64_t value,
                       std::uint64_t offset, const std::string& problem) const
{
    const char* what = kind == CMs3dFileError::Kind::NotMs3dFile ? "Not an .ms3d file: "
                       : kind == CMs3dFileError::Kind::UnsupportedVersion
                           ? "Unsupported .ms3d file: "
                           : "Damaged .ms3d file: ";
    throw CMs3dFileError(kind,
                         what + m_path + ": " + field + " " + std::to_string(value) +
                             " at offset " + std::to_string(offset) + " " + problem,
                         field, value, offset);
}
