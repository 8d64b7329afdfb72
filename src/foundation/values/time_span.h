#pragma once
// Time spans: a signed count of 100-ns ticks over the whole 64-bit range. Components
// follow the sign (every component of a negative span is zero or negative); arithmetic
// that would leave the range fails instead of wrapping.

#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace torvi {

struct TimeSpan {
  static constexpr std::int64_t kTicksPerMillisecond = 10000;
  static constexpr std::int64_t kTicksPerSecond = 10000000;
  static constexpr std::int64_t kTicksPerMinute = 600000000;
  static constexpr std::int64_t kTicksPerHour = 36000000000;
  static constexpr std::int64_t kTicksPerDay = 864000000000;
  static constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();
  static constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();

  std::int64_t ticks = 0;

  // From components that may be negative or exceed their usual ranges (90 minutes);
  // a total beyond the range fails with an overflow.
  static TimeSpan FromComponents(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                                 std::int32_t milliseconds);
  // amount x ticksPerUnit, truncated toward zero; NaN and totals beyond the range fail.
  static TimeSpan FromScaled(double amount, std::int64_t ticksPerUnit);

  std::int32_t Days() const { return static_cast<std::int32_t>(ticks / kTicksPerDay); }
  std::int32_t Hours() const { return static_cast<std::int32_t>((ticks / kTicksPerHour) % 24); }
  std::int32_t Minutes() const { return static_cast<std::int32_t>((ticks / kTicksPerMinute) % 60); }
  std::int32_t Seconds() const { return static_cast<std::int32_t>((ticks / kTicksPerSecond) % 60); }
  std::int32_t Milliseconds() const { return static_cast<std::int32_t>((ticks / kTicksPerMillisecond) % 1000); }
  double TotalDays() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerDay); }
  double TotalHours() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerHour); }
  double TotalMinutes() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerMinute); }
  double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }
  // Limited to +-922337203685477 ms, the whole milliseconds the range holds.
  double TotalMilliseconds() const;
  std::int32_t GetHashCode() const {
    const auto bits = static_cast<std::uint64_t>(ticks);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
  }

  TimeSpan Add(TimeSpan other) const;
  TimeSpan Subtract(TimeSpan other) const;
  TimeSpan Negate() const;
  TimeSpan Duration() const;

  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
  friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

// The text forms. `decimalSeparator` is the culture's, used by the general forms only.
namespace timespan_text {

// "[-][d.]hh:mm:ss[.fffffff]", the same under every culture.
std::u16string Constant(TimeSpan span);
// "g": "[-][d:]h:mm:ss[<sep>F...]" without trailing zeros in the fraction.
std::u16string ShortGeneral(TimeSpan span, std::u16string_view decimalSeparator);
// "G": "[-]d:hh:mm:ss<sep>fffffff".
std::u16string LongGeneral(TimeSpan span, std::u16string_view decimalSeparator);
// Empty, "c", "t", "T", "g", "G", or a custom pattern of two or more characters; any
// other single character fails with a format error.
std::u16string Format(TimeSpan span, std::u16string_view format, std::u16string_view decimalSeparator);
// The constant form or the general forms, with white space around; a malformed text
// fails with a format error, a component out of range with an overflow.
TimeSpan Parse(std::u16string_view text, std::u16string_view decimalSeparator);

}  // namespace timespan_text

}  // namespace torvi
