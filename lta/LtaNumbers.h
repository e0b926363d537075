// Numbers of LTA text: read from an atom's bytes and written as C "%f" and "%d" write them, which
// is how real files print every float and every int.
#ifndef VORNICK_LTA_LTANUMBERS_H
#define VORNICK_LTA_LTANUMBERS_H

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

// The float nearest to the number; false for bytes that are no number of the grammar or one
// beyond the range of a float.
bool ParseLtaFloat(std::string_view bytes, float& value);

// Whether `d`, a double, lies exactly half way between two floats: rounding it to a float then
// rounds a second time, and only a correctly rounded read tells which float is nearest.
inline bool HalfWayBetweenFloats(double d)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    return (bits & 0x1FFFFFFFu) == 0x10000000u;
}

// The number "%f" prints for a float below a billion, "-"? 1 to 9 digits "." 6 digits, read from
// `p` as ParseLtaFloat reads it: the end of its bytes, or null when the bytes there are not of
// that shape (or need the slow read), for ParseLtaFloat to read. Whether the number's bytes end
// there is the caller's to check.
inline const char* ParseLtaFixedFloat(const char* p, const char* end, float& value)
{
    const bool negative = p != end && *p == '-';
    const char* q = p + (negative ? 1 : 0);
    const char* const digits = q;
    std::uint64_t whole = 0;
    while (q != end && q - digits < 9 && static_cast<unsigned>(*q - '0') < 10)
        whole = whole * 10 + static_cast<unsigned>(*q++ - '0');
    if (q == digits || end - q < 7 || *q != '.')
        return nullptr;
    std::uint64_t part = 0;
    bool all = true;
    for (int i = 1; i <= 6; ++i)
    {
        const unsigned digit = static_cast<unsigned>(q[i] - '0');
        all = all && digit < 10;
        part = part * 10 + digit;
    }
    if (!all)
        return nullptr;
    // As ParseLtaFloat: the digits as one integer over a million, exact in a double.
    const double d = static_cast<double>(whole * 1000000 + part) / 1e6;
    if (HalfWayBetweenFloats(d))
        return nullptr;
    value = static_cast<float>(negative ? -d : d);
    return q + 7;
}

// An integer of the grammar ("-"? digits) within the 64-bit range; false for anything else.
bool ParseLtaInteger(std::string_view bytes, std::int64_t& value);

// Appends the float as "%f" prints it: the exact value rounded to six decimals, ties to even, a
// sign for any negative value ("-0.000000"). Only for finite values.
void AppendLtaFloat(std::string& out, float value);
// The same into `out`, which has room for kMaxLtaFloatBytes; returns the end of what it wrote.
inline constexpr std::size_t kMaxLtaFloatBytes = 64;
char* FormatLtaFloat(char* out, float value);

void AppendLtaInteger(std::string& out, std::int64_t value);

#endif
