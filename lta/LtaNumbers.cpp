#include "lta/LtaNumbers.h"

#include "lta/LtaTokenizer.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "00" to "99", for writing two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

bool SlowFloat(std::string_view bytes, float& value)
{
    if (!CLtaTokenizer::IsNumber(bytes))
        return false;
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

} // namespace

bool ParseLtaFloat(std::string_view bytes, float& value)
{
    // Most numbers are "%f": up to nineteen digits with a point and no exponent. Those are an
    // integer over a power of ten, both exact in a double, whose quotient is correctly rounded.
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    const char* const fixed = ParseLtaFixedFloat(p, end, value);
    if (fixed != nullptr && fixed == end)
        return true;
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (; p != end; ++p)
    {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (digit < 10)
        {
            mantissa = mantissa * 10 + digit;
            ++digits;
            if (fraction >= 0)
                ++fraction;
        }
        else if (*p == '.' && fraction < 0 && digits != 0)
            fraction = 0;
        else
            return SlowFloat(bytes, value);
    }
    if (digits == 0 || digits > 15 || fraction == 0)
        return SlowFloat(bytes, value);
    const double d = static_cast<double>(mantissa) / kPowersOfTen[fraction < 0 ? 0 : fraction];
    if (HalfWayBetweenFloats(d))
        return SlowFloat(bytes, value);
    value = static_cast<float>(negative ? -d : d);
    return std::isfinite(value);
}

bool ParseLtaInteger(std::string_view bytes, std::int64_t& value)
{
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+')
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

void AppendLtaFloat(std::string& out, float value)
{
    char text[kMaxLtaFloatBytes];
    out.append(text, static_cast<std::size_t>(FormatLtaFloat(text, value) - text));
}

char* FormatLtaFloat(char* out, float value)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const int exponent = static_cast<int>((bits >> 23) & 0xFF);
    std::uint64_t significand = bits & 0x7FFFFF;
    int shift; // value = significand * 2^shift
    if (exponent == 0)
        shift = -149;
    else
    {
        significand |= 0x800000;
        shift = exponent - 150;
    }
    if (exponent == 0xFF || shift > 7)
    {
        // 2^31 and more: rare enough for the C library, which rounds the same way.
        // The largest float prints 46 bytes, which the buffer holds.
        const int n = std::snprintf(out, kMaxLtaFloatBytes, "%f", static_cast<double>(value));
        return out + (n > 0 && static_cast<std::size_t>(n) < kMaxLtaFloatBytes ? n : 0);
    }
    // The value times a million, exactly, then rounded to an integer, ties to even.
    std::uint64_t scaled = significand * 1000000u;
    std::uint64_t units;
    if (shift >= 0)
        units = scaled << shift;
    else
    {
        const int right = -shift;
        if (right >= 64)
            units = 0;
        else
        {
            units = scaled >> right;
            const std::uint64_t rest = scaled & ((std::uint64_t{1} << right) - 1);
            const std::uint64_t half = std::uint64_t{1} << (right - 1);
            if (rest > half || (rest == half && (units & 1) != 0))
                ++units;
        }
    }
    // Written backwards to the middle of a buffer, then copied by a fixed length that the
    // compiler makes two moves: at most 22 bytes are used of the 24 copied.
    char text[48];
    char* const end = text + 32;
    char* p = end;
    std::uint64_t whole = units / 1000000u;
    std::uint32_t part = static_cast<std::uint32_t>(units % 1000000u);
    for (int i = 0; i < 3; ++i)
    {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (part % 100), 2);
        part /= 100;
    }
    *--p = '.';
    while (whole >= 100)
    {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (whole % 100), 2);
        whole /= 100;
    }
    if (whole >= 10)
    {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * whole, 2);
    }
    else
        *--p = static_cast<char>('0' + whole);
    if (negative)
        *--p = '-';
    std::memcpy(out, p, 24);
    return out + (end - p);
}

void AppendLtaInteger(std::string& out, std::int64_t value)
{
    char text[24];
    const auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<std::size_t>(ptr - text));
}
