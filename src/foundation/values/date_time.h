#pragma once
// The date-time value: one 64-bit word, ticks of 100 ns since 0001-01-01 00:00:00
// (proleptic Gregorian) in bits 0-61 and the kind in bits 62-63. Late-bound access
// reads, writes and parses it; the date-time exports add the calendar arithmetic.

#include <cstdint>
#include <optional>

namespace torvi {

enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
  static constexpr std::int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kTicksPerSecond = 10000000;
  static constexpr std::int64_t kTicksPerDay = 864000000000;

  std::uint64_t data = 0;  // 0 is 0001-01-01 00:00:00, unspecified

  std::int64_t Ticks() const { return static_cast<std::int64_t>(data & kTicksMask); }
  DateTimeKind Kind() const {
    const auto kind = static_cast<std::int32_t>(data >> 62);
    return kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
  }

  static bool IsLeapYear(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
  static std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);

  // A value from calendar fields, or none when a field is out of range (year 1-9999,
  // a real day of the month, hour 0-23, minute and second 0-59, fraction below one
  // second in ticks).
  static std::optional<DateTime> FromParts(std::int32_t year, std::int32_t month, std::int32_t day,
                                           std::int32_t hour = 0, std::int32_t minute = 0,
                                           std::int32_t second = 0, std::int64_t fractionTicks = 0);

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks() == b.Ticks(); }
};

}  // namespace torvi
