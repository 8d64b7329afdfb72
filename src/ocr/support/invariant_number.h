#pragma once
// Number texts from the engine and the settings, read the same way in every locale:
// "." is the decimal point, "," the thousands separator, white space around the number
// and a leading sign are allowed. Bad texts throw FormatException, values out of range
// OverflowException.

#include <cstdint>
#include <string_view>

namespace torvi::ocr {

std::int32_t ParseInvariantInt32(std::u16string_view text);
std::int64_t ParseInvariantInt64(std::u16string_view text);
// Also takes an exponent and thousands separators in the integer digits.
double ParseInvariantDouble(std::u16string_view text);

}  // namespace torvi::ocr
