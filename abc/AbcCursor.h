// The bounds-checked reader under every section reader: it knows the file's size, hands out
// typed little-endian values and raises CAbcFileError, naming section, record and offset, on any
// read past the end or any count whose records cannot fit in the bytes left.
#ifndef VORNICK_ABC_ABCCURSOR_H
#define VORNICK_ABC_ABCCURSOR_H

#include "abc/AbcFileError.h"
#include "framework/CFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "ABC files are little-endian and are copied straight into their fields");

class CAbcCursor
{
public:
    explicit CAbcCursor(CFile& file) : m_file(file), m_size(file.GetLength()) {}

    // The file never hands out bytes past the length it had when it was opened, so the position
    // stays within m_size.
    std::uint64_t Position() const { return m_file.GetPosition(); }
    std::uint64_t Size() const { return m_size; }
    std::uint64_t Remaining() const { return m_size - Position(); }

    // Moves to an absolute offset; one past the last byte is allowed, reads there fail.
    void Seek(std::uint64_t offset);

    // What is being read, for messages: a section ("Geometry") and a record in it ("triangle", 7).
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
    // A part of the current record ("keyframe", 3 of an animation).
    void SetPart(const char* part, std::uint64_t index = kNoIndex)
    {
        m_part = part;
        m_partIndex = index;
    }
    static constexpr std::uint64_t kNoIndex = ~std::uint64_t{0};

    // A field that the file has buffered costs one bounds check and one copy; the value is a
    // local of its own there, so that the copy cannot be taken to change the file's state.
    template <class T> T Get()
    {
        if (sizeof(T) <= m_file.BufferedAhead())
        {
            T value;
            m_file.Read(&value, sizeof value);
            return value;
        }
        return GetUnbuffered<T>();
    }
    template <class T> void Read(T& out) { out = Get<T>(); }
    std::uint8_t U8() { return Get<std::uint8_t>(); }
    std::int8_t S8() { return Get<std::int8_t>(); }
    std::uint16_t U16() { return Get<std::uint16_t>(); }
    std::uint32_t U32() { return Get<std::uint32_t>(); }
    std::int32_t S32() { return Get<std::int32_t>(); }
    float F32() { return Get<float>(); }

    // Copies `count` bytes from the current position.
    void Take(void* out, std::uint64_t count)
    {
        if (count > Remaining())
            FailShort(count);
        if (m_file.Read(out, static_cast<UINT>(count)) != count)
            FailShort(count);
    }

    // Copies the next `total` bytes into the pieces, one after another.
    void TakePieces(const CFile::Piece* pieces, std::size_t count, std::uint64_t total)
    {
        if (total > Remaining())
            FailShort(total);
        if (m_file.ReadPieces(pieces, count) != total)
            FailShort(total);
    }

    // Refuses `count` records of at least `bytesEach` bytes each unless the file still holds them,
    // besides the `promised` bytes that counts read earlier announce for later; called before the
    // array for them is allocated.
    void RequireRecords(std::uint64_t count, std::uint64_t bytesEach, const char* what,
                        std::uint64_t promised = 0);

    CFile& File() const { return m_file; }

    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void FailAt(std::uint64_t offset, const std::string& problem) const;

private:
    template <class T> [[gnu::noinline]] T GetUnbuffered()
    {
        T value;
        Take(&value, sizeof value);
        return value;
    }
    [[noreturn]] void FailShort(std::uint64_t count) const;
    std::string Where() const;

    CFile& m_file;
    std::uint64_t m_size;
    const char* m_section = nullptr;
    const char* m_record = nullptr;
    std::uint64_t m_recordIndex = kNoIndex;
    const char* m_part = nullptr;
    std::uint64_t m_partIndex = kNoIndex;
};

#endif
