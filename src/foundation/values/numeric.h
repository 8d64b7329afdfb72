#pragma once
// Integer and float-to-integer arithmetic with results defined for every input: 32-bit
// sums wrap in two's complement (done in unsigned arithmetic, so there is no signed
// overflow), and conversions to int32 give INT32_MIN where no integer fits.

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/values/saturate.h"

namespace torvi {

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// How a fractional value becomes an integer.
enum class Rounding { Ceiling, Round, Truncate };

// An integral double to int32: NaN, infinities and values outside the int32 range give
// INT32_MIN (a sentinel, not a clamp: 3e9 gives INT32_MIN too).
inline std::int32_t IntegralToInt32(double integral) {
  return TruncateIfInRange<std::int32_t>(integral).value_or(std::numeric_limits<std::int32_t>::min());
}

// Rounds to an integral value; Round sends halfway values to the even neighbour
// whatever the thread's floating-point rounding mode is.
inline double RoundIntegral(double value, Rounding mode) {
  switch (mode) {
    case Rounding::Ceiling: return std::ceil(value);
    case Rounding::Truncate: return std::trunc(value);
    case Rounding::Round: break;
  }
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return std::round(value);
}

inline std::int32_t ToInt32(double value, Rounding mode) { return IntegralToInt32(RoundIntegral(value, mode)); }

}  // namespace torvi
