/*
 * Converts between tick counts and calendar fields and builds date arithmetic on that. DateOf
 * splits ticks into year, month and day; FromParts goes the other way through DaysBeforeYear and
 * DaysInMonth. Month and year steps split a value with DateOf, change its fields and rebuild it,
 * while tick and scaled steps add to the count through CheckedSum. FromTicks tests nothing, so
 * each path must establish its range before calling it.
 */
#include "foundation/values/date_time.h"

#include <cmath>

#include "foundation/errors.h"

namespace torvi {
namespace {

constexpr std::int32_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;

struct CalendarDate {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  std::int32_t dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks, leaving a zero-based day of the year. 2000-12-31 is
// day 730484: 4 cycles of 400 leave 146096, which divides to 4 centuries and is capped at 3; the
// remaining 36524 gives 24 four-year blocks and 1460 days, capped from 4 years to 3. That makes
// year 1600 + 300 + 96 + 3 + 1 = 2000, day 366.
CalendarDate DateOf(std::int64_t ticks) {
  std::int64_t days = ticks / DateTime::kTicksPerDay;
  const std::int64_t cycles400 = days / kDaysPer400Years;
  days -= cycles400 * kDaysPer400Years;
  std::int64_t cycles100 = days / kDaysPer100Years;
  if (cycles100 == 4) cycles100 = 3;  // the last day of a 400-year cycle
  days -= cycles100 * kDaysPer100Years;
  const std::int64_t cycles4 = days / kDaysPer4Years;
  days -= cycles4 * kDaysPer4Years;
  std::int64_t years = days / 365;
  if (years == 4) years = 3;  // the last day of a leap year
  days -= years * 365;

  CalendarDate date{};
  date.year = static_cast<std::int32_t>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
  date.dayOfYear = static_cast<std::int32_t>(days + 1);
  std::int32_t month = 1;
  // Stops at 12 without testing December, which takes whatever days remain.
  for (; month < 12; ++month) {
    const std::int32_t length = DateTime::DaysInMonth(date.year, month);
    if (days < length) break;
    days -= length;
  }
  date.month = month;
  date.day = static_cast<std::int32_t>(days + 1);
  return date;
}

[[noreturn]] void ThrowDateArithmetic(const char* paramName) {
  throw ArgumentOutOfRangeException("ArgumentOutOfRange_DateArithmetic", paramName);
}

// The sum taken as an unsigned number, so that a negative result is out of range too.
DateTime CheckedSum(const DateTime& value, std::int64_t delta, const char* paramName) {
  // A true overflow cannot wrap back into range: kMaxTicks plus the largest delta is about
  // 1.24e19, below 2^64. Ticks 0 plus -1 becomes 2^64 - 1 and fails the test.
  const std::uint64_t sum = static_cast<std::uint64_t>(value.Ticks()) + static_cast<std::uint64_t>(delta);
  if (sum > static_cast<std::uint64_t>(DateTime::kMaxTicks)) ThrowDateArithmetic(paramName);
  return DateTime::FromTicks(static_cast<std::int64_t>(sum), value.KindBits());
}

}  // namespace

std::int32_t DateTime::DaysInMonth(std::int32_t year, std::int32_t month) {
  // Must come before the table lookup, which would otherwise read outside the 12 entries.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
}

std::int64_t DateTime::DaysBeforeYear(std::int32_t year) {
  const std::int64_t y = year - 1;
  // Counts a leap day for each completed leap year; year 1 gives 0, and 2001 gives 730000 + 500 -
  // 20 + 5 = 730485.
  return 365 * y + y / 4 - y / 100 + y / 400;
}

std::optional<DateTime> DateTime::FromParts(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                            std::int32_t minute, std::int32_t second, std::int64_t fractionTicks) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;

  std::int64_t days = DaysBeforeYear(year);
  for (std::int32_t m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day - 1;
  const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
  // The field tests bound this sum: the last tick of 9999-12-31 is exactly kMaxTicks. The result
  // has kind bits 0, so callers that need a kind must put it back.
  return FromTicks(days * kTicksPerDay + seconds * kTicksPerSecond + fractionTicks);
}

DateTime DateTime::Create(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                          std::int32_t minute, std::int32_t second, std::int32_t millisecond) {
  if (millisecond < 0 || millisecond > 999) {
    throw ArgumentOutOfRangeException("ArgumentOutOfRange_Range, 0, 999", "millisecond");
  }
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    throw ArgumentOutOfRangeException("ArgumentOutOfRange_BadYearMonthDay");
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw ArgumentOutOfRangeException("ArgumentOutOfRange_BadHourMinuteSecond");
  }
  // The tests above cover every case FromParts refuses, so the optional is filled here. A range
  // changed in one method must change in the other.
  return *FromParts(year, month, day, hour, minute, second, std::int64_t{millisecond} * kTicksPerMillisecond);
}

// Each of these getters runs the whole DateOf split again; code needing several fields does better
// to call DateOf once, as AddMonths does.
std::int32_t DateTime::Year() const { return DateOf(Ticks()).year; }
std::int32_t DateTime::Month() const { return DateOf(Ticks()).month; }
std::int32_t DateTime::Day() const { return DateOf(Ticks()).day; }
std::int32_t DateTime::DayOfYear() const { return DateOf(Ticks()).dayOfYear; }

DateTime DateTime::AddTicks(std::int64_t ticks, const char* paramName) const {
  return CheckedSum(*this, ticks, paramName);
}

DateTime DateTime::AddScaled(double amount, std::int64_t ticksPerUnit, double limit) const {
  // The limit test lets NaN through (every comparison with it is false); NaN then fails
  // the range test as the result of an unrepresentable sum.
  if (std::fabs(amount) > limit) throw ArgumentOutOfRangeException("ArgumentOutOfRange_AddValue", "value");
  // Has to precede the casts below, because converting NaN to an integer is undefined.
  if (std::isnan(amount)) ThrowDateArithmetic("value");
  // Whole units are multiplied as integers, since a double holds only 53 bits and would lose ticks
  // on large amounts. Both parts keep the sign of the amount: -1.5 days is -864000000000 plus
  // -432000000000 ticks. Fractions of a tick are dropped.
  const double whole = std::trunc(amount);
  const double fraction = amount - whole;
  // |whole| x ticksPerUnit stays below 2^63 for every unit's limit.
  const auto wholeTicks = static_cast<std::int64_t>(whole) * ticksPerUnit;
  const auto fractionTicks = static_cast<std::int64_t>(fraction * static_cast<double>(ticksPerUnit));
  return CheckedSum(*this, wholeTicks + fractionTicks, "value");
}

DateTime DateTime::AddMonths(std::int32_t months) const {
  if (months < -120000 || months > 120000) {
    throw ArgumentOutOfRangeException("ArgumentOutOfRange_DateTimeBadMonths", "months");
  }
  const CalendarDate date = DateOf(Ticks());
  const std::int32_t i = date.month + months;
  // Integer division truncates toward zero, so zero and negative months need their own branch.
  // November + 3 gives i = 14, one year on, month 2; January - 1 gives i = 0, one year back, month
  // 12.
  const std::int32_t yearChange = i > 0 ? (i - 1) / 12 : i / 12 - 1;
  const std::int32_t year = date.year + yearChange;
  const std::int32_t month = i - 12 * yearChange;
  if (year < 1 || year > 9999) ThrowDateArithmetic("months");
  // Clamps to the length of the target month, so 31 January plus one month is the last day of
  // February. Adding a month and taking it away again may therefore not return the starting date.
  const std::int32_t day = std::min(date.day, DaysInMonth(year, month));
  const DateTime dateOnly = *FromParts(year, month, day);
  return FromTicks(dateOnly.Ticks() + Ticks() % kTicksPerDay, KindBits());
}

DateTime DateTime::AddYears(std::int32_t years) const {
  // Keeps the int32 sum below from overflowing. Exactly 10000 either way passes here but always
  // leaves years 1-9999, so it fails with the date arithmetic error instead.
  if (years < -10000 || years > 10000) {
    throw ArgumentOutOfRangeException("ArgumentOutOfRange_DateTimeBadYears", "value");
  }
  const CalendarDate date = DateOf(Ticks());
  const std::int32_t year = date.year + years;
  if (year < 1 || year > 9999) ThrowDateArithmetic("value");
  // 29 February 2024 plus 1 year becomes 28 February 2025; plus 4 years it stays the 29th.
  const std::int32_t day = std::min(date.day, DaysInMonth(year, date.month));
  const DateTime dateOnly = *FromParts(year, date.month, day);
  return FromTicks(dateOnly.Ticks() + Ticks() % kTicksPerDay, KindBits());
}

}  // namespace torvi
