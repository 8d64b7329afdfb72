#pragma once
// Conversions to integers that are defined for every input. A plain cast is undefined
// for NaN and for values outside the target range, and numbers here often come from
// untrusted files, so every such conversion goes through these: NaN gives 0 and
// out-of-range values stick to the nearest bound.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace torvi {

// v truncated toward zero when the result fits Int exactly; none for NaN, infinities and
// values outside Int's range. The one range check the saturating forms build on.
template <std::integral Int>
constexpr std::optional<Int> TruncateIfInRange(double v) {
  // -2^(bits-1) and 2^(bits-1) are exact doubles, unlike the maximum itself
  // (2^63 - 1 rounds up to 2^63), so the upper bound is exclusive.
  constexpr double upper = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
  const double whole = std::trunc(v);
  if (!(whole >= lower && whole < upper)) return std::nullopt;
  return static_cast<Int>(whole);
}

// Truncates toward zero into [lo, hi]; NaN gives 0 (or the bound nearest 0).
template <std::integral Int>
constexpr Int TruncateSaturated(double v, Int lo = std::numeric_limits<Int>::min(),
                                Int hi = std::numeric_limits<Int>::max()) {
  if (std::isnan(v)) return 0 < lo ? lo : (0 > hi ? hi : 0);
  if (v >= static_cast<double>(hi)) return hi;
  if (v <= static_cast<double>(lo)) return lo;
  return *TruncateIfInRange<Int>(v);
}

// Rounds to the nearest whole number, halves away from zero, into [lo, hi].
template <std::integral Int>
Int RoundSaturated(double v, Int lo = std::numeric_limits<Int>::min(), Int hi = std::numeric_limits<Int>::max()) {
  return TruncateSaturated<Int>(std::round(v), lo, hi);
}

// The largest whole number not above v, into [lo, hi].
template <std::integral Int>
Int FloorSaturated(double v, Int lo = std::numeric_limits<Int>::min(), Int hi = std::numeric_limits<Int>::max()) {
  return TruncateSaturated<Int>(std::floor(v), lo, hi);
}

// The smallest whole number not below v, into [lo, hi].
template <std::integral Int>
Int CeilSaturated(double v, Int lo = std::numeric_limits<Int>::min(), Int hi = std::numeric_limits<Int>::max()) {
  return TruncateSaturated<Int>(std::ceil(v), lo, hi);
}

// An integer of any width and sign into Int's range, sticking to the nearest bound.
template <std::integral Int, std::integral From>
constexpr Int ClampTo(From v) {
  if (std::cmp_less(v, std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (std::cmp_greater(v, std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);
}

}  // namespace torvi
