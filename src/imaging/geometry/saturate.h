#pragma once
// Float-to-integer conversions for coordinates. A plain cast is undefined for NaN and
// for values outside the target range, and coordinates come from untrusted files, so
// every conversion of a coordinate to an integer goes through these: NaN gives 0 and
// out-of-range values stick to the nearest bound.

#include <cmath>
#include <cstdint>
#include <limits>

namespace torvi::imaging {

// Truncates toward zero into [lo, hi].
template <class Int>
constexpr Int TruncateSaturated(double v, Int lo = std::numeric_limits<Int>::min(),
                                Int hi = std::numeric_limits<Int>::max()) {
  if (std::isnan(v)) return 0;
  // The bounds as doubles may round up past the integer bound (2^63 - 1 -> 2^63), so
  // compare with >= and return the integer bound itself.
  if (v >= static_cast<double>(hi)) return hi;
  if (v <= static_cast<double>(lo)) return lo;
  return static_cast<Int>(v);
}

// Rounds to the nearest whole number, halves away from zero, into [lo, hi].
template <class Int>
Int RoundSaturated(double v, Int lo = std::numeric_limits<Int>::min(),
                   Int hi = std::numeric_limits<Int>::max()) {
  return TruncateSaturated<Int>(std::round(v), lo, hi);
}

}  // namespace torvi::imaging
