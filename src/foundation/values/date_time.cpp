#include "foundation/values/date_time.h"

namespace torvi {

std::int32_t DateTime::DaysInMonth(std::int32_t year, std::int32_t month) {
  static constexpr std::int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromParts(std::int32_t year, std::int32_t month, std::int32_t day,
                                            std::int32_t hour, std::int32_t minute, std::int32_t second,
                                            std::int64_t fractionTicks) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;

  const std::int64_t y = year - 1;
  std::int64_t days = 365 * y + y / 4 - y / 100 + y / 400;
  for (std::int32_t m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day - 1;
  const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
  DateTime value;
  value.data = static_cast<std::uint64_t>(days * kTicksPerDay + seconds * kTicksPerSecond + fractionTicks);
  return value;
}

}  // namespace torvi
