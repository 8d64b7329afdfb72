#pragma once
// Date-time values: one 64-bit word, ticks of 100 ns since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar in bits 0-61 and the kind in bits 62-63 (0 unspecified,
// 1 UTC, 2 local, 3 local and the daylight-saving occurrence of a repeated hour).
//
// Calendar fields derive from the ticks alone; equality, order and hash look at the
// ticks only. Arithmetic keeps the kind of the date and never wraps or clamps: a result
// outside 0001-01-01 .. 9999-12-31 23:59:59.9999999 fails.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/values/time_span.h"

namespace torvi {

enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
  static constexpr std::int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kTicksPerMillisecond = 10000;
  static constexpr std::int64_t kTicksPerSecond = 10000000;
  static constexpr std::int64_t kTicksPerMinute = 600000000;
  static constexpr std::int64_t kTicksPerHour = 36000000000;
  static constexpr std::int64_t kTicksPerDay = 864000000000;
  // The kind bits as they sit in the word.
  static constexpr std::uint64_t kLocalAmbiguousDst = 3;

  std::uint64_t data = 0;  // 0 is 0001-01-01 00:00:00, unspecified

  // A value of ticks already known to be in range, with raw kind bits 0-3.
  static DateTime FromTicks(std::int64_t ticks, std::uint64_t kindBits = 0) {
    return DateTime{(static_cast<std::uint64_t>(ticks) & kTicksMask) | (kindBits << 62)};
  }
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind) {
    return FromTicks(ticks, static_cast<std::uint64_t>(kind));
  }

  std::int64_t Ticks() const { return static_cast<std::int64_t>(data & kTicksMask); }
  // 0-3 as stored: 3 is local, marked as the daylight-saving occurrence.
  std::uint64_t KindBits() const { return data >> 62; }
  DateTimeKind Kind() const {
    const auto kind = KindBits();
    return kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
  }
  bool IsLocal() const { return KindBits() >= 2; }

  static bool IsLeapYear(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
  // 0 for a month outside 1-12.
  static std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);
  // Days from 0001-01-01 to the first day of the year.
  static std::int64_t DaysBeforeYear(std::int32_t year);

  // A value from calendar fields, or none when a field is out of range (year 1-9999,
  // a real day of the month, hour 0-23, minute and second 0-59, fraction below one
  // second in ticks).
  static std::optional<DateTime> FromParts(std::int32_t year, std::int32_t month, std::int32_t day,
                                           std::int32_t hour = 0, std::int32_t minute = 0, std::int32_t second = 0,
                                           std::int64_t fractionTicks = 0);
  // The same from the caller's fields, failing with the reason: the millisecond first,
  // then the date, then the time of day. No second 60 is accepted: this platform's
  // clock does not count leap seconds.
  static DateTime Create(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                         std::int32_t minute, std::int32_t second, std::int32_t millisecond);

  std::int32_t Year() const;
  std::int32_t Month() const;
  std::int32_t Day() const;
  std::int32_t DayOfYear() const;
  std::int32_t DayOfWeek() const { return static_cast<std::int32_t>((Ticks() / kTicksPerDay + 1) % 7); }
  std::int32_t Hour() const { return static_cast<std::int32_t>((Ticks() / kTicksPerHour) % 24); }
  std::int32_t Minute() const { return static_cast<std::int32_t>((Ticks() / kTicksPerMinute) % 60); }
  std::int32_t Second() const { return static_cast<std::int32_t>((Ticks() / kTicksPerSecond) % 60); }
  std::int32_t Millisecond() const { return static_cast<std::int32_t>((Ticks() / kTicksPerMillisecond) % 1000); }
  DateTime Date() const { return FromTicks(Ticks() - Ticks() % kTicksPerDay, KindBits()); }
  TimeSpan TimeOfDay() const { return TimeSpan{Ticks() % kTicksPerDay}; }
  std::int32_t GetHashCode() const {
    const auto ticks = static_cast<std::uint64_t>(Ticks());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
  }

  // Arithmetic; paramName is the parameter a range failure names.
  DateTime AddTicks(std::int64_t ticks, const char* paramName = "value") const;
  // Whole and fractional days, hours, ... : ticksPerUnit and the unit's magnitude limit.
  DateTime AddScaled(double amount, std::int64_t ticksPerUnit, double limit) const;
  DateTime AddDays(double days) const { return AddScaled(days, kTicksPerDay, 3652058.0); }
  DateTime AddHours(double hours) const { return AddScaled(hours, kTicksPerHour, 87649415.0); }
  DateTime AddMinutes(double minutes) const { return AddScaled(minutes, kTicksPerMinute, 5258964959.0); }
  DateTime AddSeconds(double seconds) const { return AddScaled(seconds, kTicksPerSecond, 315537897599.0); }
  DateTime AddMilliseconds(double ms) const { return AddScaled(ms, kTicksPerMillisecond, 315537897599999.0); }
  DateTime AddMonths(std::int32_t months) const;
  DateTime AddYears(std::int32_t years) const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks() == b.Ticks(); }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks() <=> b.Ticks(); }
};

}  // namespace torvi
