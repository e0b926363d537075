// Numbers of LTA text: read from an atom's bytes and written as C "%f" and "%d" write them, which
// is how real files print every float and every int.
#ifndef VORNICK_LTA_LTANUMBERS_H
#define VORNICK_LTA_LTANUMBERS_H

#include <cstdint>
#include <string>
#include <string_view>

// The float nearest to the number; false for bytes that are no number of the grammar or one
// beyond the range of a float.
bool ParseLtaFloat(std::string_view bytes, float& value);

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
