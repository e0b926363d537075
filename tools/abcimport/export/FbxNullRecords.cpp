#include "tools/abcimport/export/FbxNullRecords.h"

#include <cstring>
#include <string_view>

namespace
{

constexpr std::string_view kMagic{"Kaydara FBX Binary  \0\x1a\0", 23};
constexpr std::size_t kHeaderBytes = kMagic.size() + 4;
// A record's end offset, property count and property bytes, then its name's length.
constexpr std::size_t kRecordHead = 3 * 8 + 1;
constexpr std::size_t kNullRecord = kRecordHead;
constexpr std::size_t kFooterId = 16, kFooterMagic = 16;

std::uint64_t ReadU64(std::span<const std::uint8_t> file, std::size_t at)
{
    std::uint64_t value = 0;
    for (int b = 7; b >= 0; --b)
        value = value << 8 | file[at + static_cast<std::size_t>(b)];
    return value;
}

void PutU64(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value)
{
    for (int b = 0; b < 8; ++b, value >>= 8)
        out[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(value);
}

class CRepair
{
public:
    explicit CRepair(std::span<const std::uint8_t> file) : m_file(file) {}

    // Copies the records from `at` up to `end` (or, at the top, while a record fits the file),
    // each followed by its nested list closed by a null record; false when a record does not fit.
    bool CopyList(std::size_t& at, std::size_t end, bool top, std::vector<std::uint8_t>& out,
                  bool objects = false)
    {
        while (at < end)
        {
            if (end - at < kRecordHead)
                return top;
            const std::uint64_t recordEnd = ReadU64(m_file, at);
            if (recordEnd == 0)
            {
                // A null record already there closes the list.
                at += kNullRecord;
                return true;
            }
            if (recordEnd <= at || recordEnd > end)
                return top; // the footer follows the last top-level record
            if (!CopyRecord(at, static_cast<std::size_t>(recordEnd), out, objects))
                return false;
        }
        return true;
    }

private:
    // A scope is closed by a null record when it holds records, and, as the FBX SDK writes them,
    // when it has no properties or is an object (which readers always expect to open a scope, the
    // writer giving an empty one to animation layers).
    bool CopyRecord(std::size_t& at, std::size_t end, std::vector<std::uint8_t>& out, bool object)
    {
        const std::uint64_t propertyCount = ReadU64(m_file, at + 8);
        const std::uint64_t propertyBytes = ReadU64(m_file, at + 16);
        const std::size_t nameLength = m_file[at + 24];
        if (kRecordHead + nameLength > end - at ||
            propertyBytes > end - at - kRecordHead - nameLength)
            return false;
        const std::size_t nested = at + kRecordHead + nameLength + propertyBytes;
        const std::size_t begin = out.size();
        out.insert(out.end(), m_file.begin() + static_cast<std::ptrdiff_t>(at),
                   m_file.begin() + static_cast<std::ptrdiff_t>(nested));
        const std::string_view name(reinterpret_cast<const char*>(&m_file[at + kRecordHead]),
                                    nameLength);
        at = nested;
        if (at < end && !CopyList(at, end, false, out, name == "Objects"))
            return false;
        if (nested < end || propertyCount == 0 || object)
            out.resize(out.size() + kNullRecord, 0);
        at = end;
        PutU64(out, begin, out.size());
        return true;
    }

    std::span<const std::uint8_t> m_file;
};

} // namespace

std::optional<std::vector<std::uint8_t>> WithFbxNullRecords(std::span<const std::uint8_t> file)
{
    if (file.size() < kHeaderBytes + kFooterId + kFooterMagic ||
        std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0)
        return std::nullopt;
    const std::uint32_t version = file[23] | file[24] << 8 | file[25] << 16 | file[26] << 24;
    if (version < 7500)
        return std::nullopt;
    std::vector<std::uint8_t> out(file.begin(), file.begin() + kHeaderBytes);
    out.reserve(file.size() + file.size() / 8);
    std::size_t at = kHeaderBytes;
    CRepair repair(file);
    // What follows the top-level records must be a footer: its id, 1 to 16 bytes of padding, four
    // zeros, the version, 120 zeros and the magic.
    constexpr std::size_t kFooterRest = 4 + 4 + 120 + kFooterMagic;
    if (!repair.CopyList(at, file.size(), true, out) ||
        file.size() - at < kFooterId + 1 + kFooterRest ||
        file.size() - at > kFooterId + 16 + kFooterRest)
        return std::nullopt;
    out.resize(out.size() + kNullRecord, 0);
    // The footer: its id, zeros up to the next multiple of 16 (a whole 16 when there already),
    // four zeros, the version, 120 zeros and the closing magic, as the writer makes it.
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
               file.begin() + static_cast<std::ptrdiff_t>(at + kFooterId));
    out.resize(out.size() + (16 - out.size() % 16) + 4, 0);
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<std::uint8_t>(version >> (8 * b)));
    out.resize(out.size() + 120, 0);
    out.insert(out.end(), file.end() - kFooterMagic, file.end());
    return out;
}
