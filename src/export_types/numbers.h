#pragma once
// The number rules of the Double and Int16 families, for their exports and tests.

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/values/number_format_info.h"

namespace torvi::types {

// -1, 0 or 1; NaN orders below every number, and two NaNs are equal.
std::int32_t CompareDoubles(double v, double w);
// v == w, or both NaN.
bool EqualDoubles(double v, double w);
// The low and high halves of the bits XORed; NaNs and zeros keep only their exponent bits.
std::int32_t HashDouble(double value);
// The number format a provider stands for: a culture's, a number format itself, else
// the current culture's (also for no provider).
std::shared_ptr<const NumberFormatInfo> NumberFormatOf(const std::shared_ptr<FormatProvider>& provider);
// FormatException "Format_InvalidStringWithValue, <text>" for a text that is no number.
double ParseDoubleText(std::u16string_view text);
// FormatException as above, OverflowException "Overflow_Int16" outside the 16-bit range.
std::int16_t ParseInt16(std::u16string_view text);

}  // namespace torvi::types
