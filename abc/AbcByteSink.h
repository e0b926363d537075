// The little-endian byte writer under every ABC writer: it appends typed values to a byte vector,
// checks each count and text against the width of its field, and names the section, record and
// part being written in every error, as the cursor does for a read.
#ifndef VORNICK_ABC_ABCBYTESINK_H
#define VORNICK_ABC_ABCBYTESINK_H

#include "abc/AbcRecords.h"
#include "abc/AbcWriteError.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "ABC files are little-endian and their records are copied straight out");

class CAbcByteSink
{
public:
    explicit CAbcByteSink(std::vector<std::uint8_t>& out) : m_out(out) {}

    std::uint64_t Size() const { return m_out.size(); }

    void SetSection(const char* section)
    {
        m_section = section;
        m_record = nullptr;
        m_part = nullptr;
    }
    void SetRecord(const char* record, std::uint64_t index = kNoIndex)
    {
        m_record = record;
        m_recordIndex = index;
        m_part = nullptr;
    }
    void SetPart(const char* part, std::uint64_t index = kNoIndex)
    {
        m_part = part;
        m_partIndex = index;
    }
    static constexpr std::uint64_t kNoIndex = ~std::uint64_t{0};

    void Raw(const void* bytes, std::size_t count)
    {
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        m_out.insert(m_out.end(), first, first + count);
    }
    template <class T> void Put(const T& value) { Raw(&value, sizeof value); }
    void U8(std::uint8_t v) { Put(v); }
    void U16(std::uint16_t v) { Put(v); }
    void U32(std::uint32_t v) { Put(v); }
    void S32(std::int32_t v) { Put(v); }
    void F32(float v) { Put(v); }
    void Vector(const Vec3& v)
    {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    void Rotation(const Quaternion& q)
    {
        F32(q.x);
        F32(q.y);
        F32(q.z);
        F32(q.w);
    }
    void UV(const UVPair& uv)
    {
        F32(uv.u);
        F32(uv.v);
    }

    // A count of `what` in a u32 field.
    void Count(std::uint64_t count, const char* what);
    // A text: its u16 length, then its bytes, zero bytes included.
    void Text(const AbcString& text, const char* what) { Text(text.text.Bytes(), what); }
    void Text(std::string_view bytes, const char* what);

    // Overwrites the four bytes at `offset` (already written).
    void PatchS32(std::uint64_t offset, std::int32_t value)
    {
        std::memcpy(m_out.data() + offset, &value, sizeof value);
    }

    [[noreturn]] void Fail(CAbcWriteError::Kind kind, const std::string& problem) const;

private:
    std::string Where() const;

    std::vector<std::uint8_t>& m_out;
    const char* m_section = nullptr;
    const char* m_record = nullptr;
    std::uint64_t m_recordIndex = kNoIndex;
    const char* m_part = nullptr;
    std::uint64_t m_partIndex = kNoIndex;
};

#endif
