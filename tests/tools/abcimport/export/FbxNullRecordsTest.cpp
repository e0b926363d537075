// The null records that the export library's binary FBX writer leaves out, put back: after a
// nested list, after a record without properties, after the top-level records, with every end
// offset and the footer's padding moved to match.
#include "tools/abcimport/export/FbxNullRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string_view>

namespace
{

using Bytes = std::vector<std::uint8_t>;

void PutU64(Bytes& out, std::uint64_t value)
{
    for (int b = 0; b < 8; ++b, value >>= 8)
        out.push_back(static_cast<std::uint8_t>(value));
}

std::uint64_t U64At(const Bytes& bytes, std::size_t at)
{
    std::uint64_t value = 0;
    for (int b = 7; b >= 0; --b)
        value = value << 8 | bytes[at + static_cast<std::size_t>(b)];
    return value;
}

constexpr std::array<std::uint8_t, 16> kFooterId = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                                    0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};

// A record "A" of one integer property holding a record "B" of none, as the writer leaves them:
// without null records.
Bytes WrittenWithout()
{
    constexpr std::string_view magic{"Kaydara FBX Binary  \0\x1a\0", 23};
    Bytes file(magic.begin(), magic.end());
    file.insert(file.end(), {0x4c, 0x1d, 0, 0}); // 7500
    PutU64(file, 84);
    PutU64(file, 1);
    PutU64(file, 5);
    file.insert(file.end(), {1, 'A', 'I', 7, 0, 0, 0});
    PutU64(file, 84);
    PutU64(file, 0);
    PutU64(file, 0);
    file.insert(file.end(), {1, 'B'});
    file.insert(file.end(), kFooterId.begin(), kFooterId.end());
    file.resize(file.size() + 9 + 4, 0);
    file.insert(file.end(), {0x4c, 0x1d, 0, 0});
    file.resize(file.size() + 120, 0);
    for (std::uint8_t b = 0; b < 16; ++b)
        file.push_back(static_cast<std::uint8_t>(0xf0 + b));
    return file;
}

TEST(FbxNullRecords, ArePutBackWithTheOffsetsMoved)
{
    const Bytes written = WrittenWithout();
    const auto repaired = WithFbxNullRecords(written);
    ASSERT_TRUE(repaired.has_value());
    const Bytes& out = *repaired;
    // B (no properties) ends after its null record, A after B and the null record of its list.
    EXPECT_EQ(U64At(out, 58), 109u);
    EXPECT_EQ(U64At(out, 27), 134u);
    for (std::size_t at = 84; at < 159; ++at)
        ASSERT_EQ(out[at], 0) << at;
    ASSERT_EQ(out.size(), 320u);
    EXPECT_TRUE(std::equal(kFooterId.begin(), kFooterId.end(), out.begin() + 159));
    // Zeros to the next multiple of 16, four more, the version, 120 zeros and the closing bytes.
    EXPECT_EQ(U64At(out, 180) & 0xffffffff, 7500u);
    EXPECT_TRUE(std::equal(written.end() - 16, written.end(), out.end() - 16));
    // A file that has them stays as it is.
    EXPECT_EQ(WithFbxNullRecords(out), out);
}

TEST(FbxNullRecords, RefuseWhatIsNoBinaryFbxOfLongOffsets)
{
    Bytes older = WrittenWithout();
    older[23] = 0x1c; // 7452: 32-bit offsets
    EXPECT_FALSE(WithFbxNullRecords(older).has_value());
    Bytes cut = WrittenWithout();
    cut[27] = 200; // A ends past B's end, inside the footer
    cut[28] = 0;
    EXPECT_FALSE(WithFbxNullRecords(Bytes(cut.begin(), cut.begin() + 60)).has_value());
    EXPECT_FALSE(WithFbxNullRecords(Bytes(40, 'x')).has_value());
}

} // namespace
