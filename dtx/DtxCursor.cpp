/*
 * Every read passes through Require before it touches the bytes, and the position moves only
 * afterwards, so a refused read leaves the cursor where it was. Both ways of reporting a problem
 * end in FailWith, which throws.
 */
#include "dtx/DtxCursor.h"

#include <bit>

// The four bytes are taken as the float's bit pattern, not converted: 0x3F800000 gives 1.0. NaN
// and infinity pass through unchecked.
float CDtxCursor::F32(const char* field)
{
    return std::bit_cast<float>(U32(field));
}

// `size` may be at most 8, the bytes that the result can hold.
std::uint64_t CDtxCursor::Little(const char* field, unsigned size)
{
    Require(size, field);
    std::uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        value |= std::uint64_t{m_bytes[m_position + i]} << (8 * i);
    m_position += size;
    return value;
}

std::span<const std::uint8_t> CDtxCursor::Take(std::uint64_t count, const char* field)
{
    Require(count, field);
    const auto taken = m_bytes.subspan(m_position, count);
    m_position += count;
    return taken;
}

void CDtxCursor::Require(std::uint64_t count, const char* field) const
{
    // Comparing with what is left, rather than adding `count` to the position, keeps a huge count
    // from wrapping round.
    if (count <= Remaining())
        return;
    FailWith(CDtxFileError::Kind::CutShort, field, static_cast<std::int64_t>(count), m_position,
             std::string(field) + " needs " + std::to_string(count) + " bytes at offset " +
                 std::to_string(m_position) + ", but the file ends at offset " +
                 std::to_string(Size()));
}

void CDtxCursor::Fail(CDtxFileError::Kind kind, const std::string& field, std::int64_t value,
                      std::uint64_t offset, const std::string& problem) const
{
    FailWith(kind, field, value, offset,
             field + " " + std::to_string(value) + " at offset " + std::to_string(offset) + " " +
                 problem);
}

void CDtxCursor::FailWith(CDtxFileError::Kind kind, const std::string& field, std::int64_t value,
                          std::uint64_t offset, const std::string& words) const
{
    throw CDtxFileError(kind, "Damaged texture: " + m_path + ": " + words, field, value, offset);
}
