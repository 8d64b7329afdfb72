// Date-time values through their exports: calendar fields and arithmetic against
// Python's datetime, the range failures, local time against zoneinfo around
// every daylight-saving change of 2020-2030, file times, OLE Automation dates, the
// packed form and text.
#include <gtest/gtest.h>

#include <time.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/utf.h"
#include "foundation/values/date_time.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

// The last tick of 9999-12-31: 3652059 days of 864000000000 ticks, less one because ticks count
// from 0.
constexpr std::int64_t kMaxTicks = 3155378975999999999;
// A tick is 100 nanoseconds, so a day has 86400 seconds of 10000000 ticks.
constexpr std::int64_t kTicksPerDay = 864000000000;

// Fixture with two ways to make a date: from raw ticks with a kind, or from calendar fields. The
// number of arguments picks the overload: Date(1, 1, 15) is 15 January of year 1, and a single
// number is ticks.
class DateTimeExports : public ExportTest {
 protected:
  // Builds the value directly and not through an export, which is how the tests get UTC and local
  // values at chosen ticks.
  TorviHandle Date(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
    return Make(DateTime::FromTicks(ticks, kind));
  }
  // Goes through the creation export, so the value is of unspecified kind, and fields that make no
  // date fail the test at once.
  TorviHandle Date(std::int32_t y, std::int32_t mo, std::int32_t d, std::int32_t h = 0, std::int32_t mi = 0,
                   std::int32_t s = 0, std::int32_t ms = 0) {
    TorviHandle handle = DateTime_CreateDateTime(y, mo, d, h, mi, s, ms, Slot());
    EXPECT_FALSE(Failed()) << SlotText();
    return handle;
  }
  std::int64_t Ticks(TorviHandle handle) { return Read<DateTime>(handle).Ticks(); }
  // The whole stored word, with the kind bits that Ticks leaves out. Comparing words therefore
  // checks ticks and kind together.
  std::uint64_t Word(TorviHandle handle) { return Read<DateTime>(handle).data; }
  // The message of the failure the last call left, or "" when it succeeded.
  std::string Failure() { return Failed() ? Message() : std::string(); }
};

// The zone belongs to the process and stays set after the test, so a test that depends on local
// time sets its own first. The tzset call makes the C library read TZ again.
void SetZone(const char* zone) {
  setenv("TZ", zone, 1);
  tzset();
}

// --- the calendar against Python's datetime ------------------------------------------

TEST_F(DateTimeExports, FieldsAndArithmeticOfTenThousandDatesMatchPythonsDatetime) {
  std::ifstream in(TORVI_TYPES_DATA_DIR "/date_time_cases.txt");
  ASSERT_TRUE(in) << "missing reference table";
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    std::istringstream fields(line);
    std::int64_t ticks, afterMonths, afterYears, other, difference;
    int year, month, day, hour, minute, second, millisecond, dayOfWeek, dayOfYear, months, years;
    fields >> ticks >> year >> month >> day >> hour >> minute >> second >> millisecond >> dayOfWeek >> dayOfYear >>
        months >> afterMonths >> years >> afterYears >> other >> difference;
    // Catches a short or malformed line before its values are used; a blank line fails here too.
    ASSERT_TRUE(fields) << line;
    SCOPED_TRACE(line);
    const TorviHandle value = Date(ticks);
    ASSERT_EQ(DateTime_get_Year(value, Slot()), year);
    ASSERT_EQ(DateTime_get_Month(value, Slot()), month);
    ASSERT_EQ(DateTime_get_Day(value, Slot()), day);
    ASSERT_EQ(DateTime_get_Hour(value, Slot()), hour);
    ASSERT_EQ(DateTime_get_Minute(value, Slot()), minute);
    ASSERT_EQ(DateTime_get_Second(value, Slot()), second);
    ASSERT_EQ(DateTime_get_Millisecond(value, Slot()), millisecond);
    ASSERT_EQ(DateTime_get_DayOfWeek(value, Slot()), dayOfWeek);
    ASSERT_EQ(DateTime_get_DayOfYear(value, Slot()), dayOfYear);

    // The fields build the same ticks back (to the millisecond the fields hold).
    const TorviHandle rebuilt = DateTime_CreateDateTime(year, month, day, hour, minute, second, millisecond, Slot());
    // A millisecond is 10000 ticks and the fields hold nothing finer, so the rest is cut from the
    // expected value: 12345678 ticks come back as 12340000.
    ASSERT_EQ(Ticks(rebuilt), ticks - ticks % 10000);

    const TorviHandle plusMonths = DateTime_AddMonths(value, months, Slot());
    // A negative result in the table marks a sum outside years 1 to 9999, where the export has to
    // fail.
    if (afterMonths < 0) {
      ASSERT_TRUE(Failed());
    } else {
      ASSERT_FALSE(Failed()) << SlotText();
      ASSERT_EQ(Ticks(plusMonths), afterMonths);
    }
    const TorviHandle plusYears = DateTime_AddYears(value, years, Slot());
    if (afterYears < 0) {
      ASSERT_TRUE(Failed());
    } else {
      ASSERT_FALSE(Failed()) << SlotText();
      ASSERT_EQ(Ticks(plusYears), afterYears);
    }
    // The difference is signed and may be negative. Adding it back to the second date has to give
    // the first one exactly, since other + (value - other) is value.
    const TorviHandle span = DateTime_Subtract(value, Date(other), Slot());
    ASSERT_EQ(TimeSpan_get_Ticks(span, Slot()), difference);
    const TorviHandle back = DateTime_Add(Date(other), span, Slot());
    ASSERT_EQ(Ticks(back), ticks);
    // Releases the handles of this line, so ten thousand rounds do not pile up. No handle made in
    // the loop may be used past this point.
    Torvi_FreeAllAllocated();
  }
  // The line count catches a table that was cut short, which the loop alone would accept.
  EXPECT_EQ(lines, 10000);
}

// When several arguments are bad, the order of the checks decides which failure a caller sees. The
// row 0, 13, 0, 24 with 1000 milliseconds has a bad date and a bad hour too, yet reports the
// millisecond; with the millisecond in range, year 0 is reported before hour 24.
TEST_F(DateTimeExports, CreationChecksTheMillisecondThenTheDateThenTheTime) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    const char* failure;
  } cases[] = {
      {2024, 2, 29, 0, 0, 0, 0, ""},
      {2023, 2, 29, 0, 0, 0, 0, "ArgumentOutOfRange_BadYearMonthDay"},
      {2024, 1, 1, 0, 0, 0, 1000, "ArgumentOutOfRange_Range, 0, 999 Arg_ParamName_Name, millisecond"},
      {0, 13, 0, 24, 0, 0, 1000, "ArgumentOutOfRange_Range, 0, 999 Arg_ParamName_Name, millisecond"},
      {0, 1, 1, 24, 0, 0, 0, "ArgumentOutOfRange_BadYearMonthDay"},
      {2024, 1, 1, 24, 0, 0, 0, "ArgumentOutOfRange_BadHourMinuteSecond"},
      {2024, 1, 1, 0, -1, 0, 0, "ArgumentOutOfRange_BadHourMinuteSecond"},
      {2024, 1, 1, 0, 0, 60, 0, "ArgumentOutOfRange_BadHourMinuteSecond"},
      {10000, 1, 1, 0, 0, 0, 0, "ArgumentOutOfRange_BadYearMonthDay"},
  };
  for (const Case& c : cases) {
    const TorviHandle value = DateTime_CreateDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, Slot());
    EXPECT_EQ(Failure(), c.failure) << c.y << "-" << c.mo << "-" << c.d;
    if (!Failed()) {
      // Kind 0 is unspecified: calendar fields say nothing about a zone.
      EXPECT_EQ(DateTime_get_Kind(value, Slot()), 0);
    }
  }
}

TEST_F(DateTimeExports, MonthAndYearChecksComeInTheOrderCallersSee) {
  // Century years are leap years only when 400 divides them: 2000 is one, 1900 and 2100 are not.
  EXPECT_EQ(DateTime_DaysInMonth(2000, 2, Slot()), 29);
  EXPECT_EQ(DateTime_DaysInMonth(1900, 2, Slot()), 28);
  // Year 0 and month 13 are both bad, and the month is reported; the year failure appears once the
  // month is valid.
  DateTime_DaysInMonth(0, 13, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_Month Arg_ParamName_Name, month\r\nArgumentOutOfRange_ActualValue, 13");
  DateTime_DaysInMonth(0, 1, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_Year Arg_ParamName_Name, year");
  DateTime_IsLeapYear(10000, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_Year Arg_ParamName_Name, year");
  EXPECT_TRUE(DateTime_IsLeapYear(2000, Slot()));
  EXPECT_FALSE(DateTime_IsLeapYear(2100, Slot()));
}

// Each addition must give the exact sum or handle 0 with a failure. A sum that wrapped round in 64
// bits could look like an ordinary date.
TEST_F(DateTimeExports, AdditionsFailOutsideTheRangeInsteadOfWrapping) {
  const TorviHandle min = DateTime_MinValue(Slot());
  const TorviHandle max = DateTime_MaxValue(Slot());
  const TorviHandle jan31 = Date(2024, 1, 31, 10, 30);
  // NaN compares false with everything, so it is not caught as an amount that is too large. It is
  // expected to fail later, as date arithmetic, while infinity fails as a bad amount.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    TorviHandle result;
    std::int64_t ticks;  // -1: fails
    const char* failure;
  };
  // The amounts have limits of their own, apart from the range of dates: 3652058.5 days from the
  // start would land at noon on the last day, yet is refused as an amount. 0.00005 ms is half a
  // tick and adds nothing. Subtracting the smallest span is an edge case because its negation does
  // not fit 64 bits. A month or year added to a day the target month lacks gives that month's last
  // day, so 31 January becomes 29 February with its 10:30 kept.
  const Case cases[] = {
      {"1.5 days", DateTime_AddDays(min, 1.5, Slot()), kTicksPerDay * 3 / 2, ""},
      {"half a tick", DateTime_AddMilliseconds(min, 0.00005, Slot()), 0, ""},
      {"beyond the day limit", DateTime_AddDays(min, 3652058.5, Slot()), -1,
       "ArgumentOutOfRange_AddValue Arg_ParamName_Name, value"},
      {"infinite hours", DateTime_AddHours(min, inf, Slot()), -1,
       "ArgumentOutOfRange_AddValue Arg_ParamName_Name, value"},
      {"a day past the end", DateTime_AddDays(max, 1, Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value"},
      {"NaN days", DateTime_AddDays(min, nan, Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value"},
      {"a tick before the start", DateTime_AddTicks(min, -1, Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value"},
      {"the largest tick amount", DateTime_AddTicks(max, INT64_MAX, Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value"},
      {"too many months", DateTime_AddMonths(min, 120001, Slot()), -1,
       "ArgumentOutOfRange_DateTimeBadMonths Arg_ParamName_Name, months"},
      {"a month before year 1", DateTime_AddMonths(Date(1, 1, 15), -1, Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, months"},
      {"too many years", DateTime_AddYears(min, -10001, Slot()), -1,
       "ArgumentOutOfRange_DateTimeBadYears Arg_ParamName_Name, value"},
      {"past year 9999", DateTime_AddYears(max, 1, Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value"},
      {"operator + past the end", DateTime_op_Addition(max, TimeSpan_FromTicks(1, Slot()), Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, t"},
      {"operator - of the smallest span", DateTime_op_Subtraction(min, TimeSpan_MinValue(Slot()), Slot()), -1,
       "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, t"},
      {"month end", DateTime_AddMonths(jan31, 1, Slot()), Ticks(Date(2024, 2, 29, 10, 30)), ""},
      {"leap day a year on", DateTime_AddYears(Date(2024, 2, 29), 1, Slot()), Ticks(Date(2025, 2, 28)), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All the calls ran while the table was being built, so the slot can no longer be tied to a
    // row; the returned handle shows whether a row failed.
    if (c.ticks < 0) {
      EXPECT_EQ(c.result, 0u);
    } else {
      ASSERT_NE(c.result, 0u);
      EXPECT_EQ(Ticks(c.result), c.ticks);
    }
  }
  // The failure texts name the parameter each export is documented with.
  DateTime_AddDays(min, 3652058.5, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_AddValue Arg_ParamName_Name, value");
  DateTime_AddMonths(Date(1, 1, 15), -1, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, months");
  DateTime_op_Subtraction(min, TimeSpan_MinValue(Slot()), Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, t");
  DateTime_AddDays(min, nan, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
  DateTime_AddYears(min, -10001, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_DateTimeBadYears Arg_ParamName_Name, value");
}

TEST_F(DateTimeExports, ComparisonAndHashIgnoreTheKind) {
  // Two values with the same ticks that differ in kind. They count as equal, so they must have the
  // same hash, even though one is UTC and the other local time.
  const TorviHandle utc = Date(638000000000000000, DateTimeKind::Utc);
  const TorviHandle local = Date(638000000000000000, DateTimeKind::Local);
  EXPECT_TRUE(DateTime_EqualsV(utc, local, Slot()));
  EXPECT_TRUE(DateTime_op_Equality(utc, local, Slot()));
  EXPECT_EQ(DateTime_Compare(utc, local, Slot()), 0);
  EXPECT_EQ(DateTime_GetHashCode(utc, Slot()), DateTime_GetHashCode(local, Slot()));
  // Handle 0 stands for no object here, and a date sorts after it.
  EXPECT_EQ(DateTime_CompareTo(utc, 0, Slot()), 1);
  // CompareTo cannot order a date against another type and fails, while Equals simply answers no.
  DateTime_CompareTo(utc, TimeSpan_Zero(Slot()), Slot());
  EXPECT_EQ(Failure(), "Arg_MustBeDateTime");
  EXPECT_FALSE(DateTime_Equals(utc, TimeSpan_Zero(Slot()), Slot()));
  EXPECT_TRUE(DateTime_op_LessThan(DateTime_MinValue(Slot()), utc, Slot()));
  // Handle 0 reads as MinValue and leaves the slot alone.
  EXPECT_EQ(DateTime_get_Year(0, Slot()), 1);
  EXPECT_FALSE(Failed());
  DateTime_get_Year(TimeSpan_Zero(Slot()), Slot());
  EXPECT_EQ(Failure(), "Arg_InvalidCastException");
  // The widest difference between two dates still fits a time span, with its sign.
  EXPECT_EQ(TimeSpan_get_Ticks(DateTime_Subtract(DateTime_MinValue(Slot()), DateTime_MaxValue(Slot()), Slot()), Slot()),
            -kMaxTicks);
  const TorviHandle max = DateTime_MaxValue(Slot());
  EXPECT_EQ(DateTime_get_Ticks(max, Slot()), kMaxTicks);
  EXPECT_EQ(DateTime_get_Millisecond(max, Slot()), 999);
  // Days of the week count from Sunday as 0, and 0001-01-01 is a Monday.
  EXPECT_EQ(DateTime_get_DayOfWeek(DateTime_MinValue(Slot()), Slot()), 1);
  EXPECT_EQ(DateTime_GetTypeCode(max, Slot()), 16);
}

TEST_F(DateTimeExports, ClockValuesCarryTheirKinds) {
  // The kinds are 0 for unspecified, 1 for UTC and 2 for local.
  EXPECT_EQ(DateTime_get_Kind(DateTime_get_UtcNow(Slot()), Slot()), 1);
  EXPECT_EQ(DateTime_get_Kind(DateTime_get_Now(Slot()), Slot()), 2);
  const TorviHandle today = DateTime_get_Today(Slot());
  EXPECT_EQ(DateTime_get_Kind(today, Slot()), 2);
  // Today is midnight in local time, so nothing remains after whole days are taken out.
  EXPECT_EQ(Ticks(today) % kTicksPerDay, 0);
}

// --- local time against zoneinfo -------------------------------------------------------

TEST_F(DateTimeExports, LocalTimeMatchesZoneinfoAroundEveryChangeOf2020To2030) {
  std::ifstream in(TORVI_TYPES_DATA_DIR "/zone_cases.txt");
  ASSERT_TRUE(in) << "missing reference table";
  std::string zone;
  int checked = 0;
  for (std::string line; std::getline(in, line); ++checked) {
    std::istringstream fields(line);
    std::string direction, lineZone;
    fields >> direction >> lineZone;
    // The zone is set again only when the table moves on to another one, which saves a tzset for
    // each line.
    if (lineZone != zone) {
      zone = lineZone;
      SetZone(zone.c_str());
    }
    SCOPED_TRACE(line);
    if (direction == "utc") {
      // A "utc" line holds an instant, its local time, and a mark for the daylight-saving
      // occurrence of an hour that comes twice.
      std::int64_t utc, local;
      int dstOccurrence;
      fields >> utc >> local >> dstOccurrence;
      const TorviHandle converted = DateTime_ToLocalTime(Date(utc, DateTimeKind::Utc), Slot());
      ASSERT_EQ(Ticks(converted), local);
      // When clocks go back, one local hour happens twice. In Berlin on 2024-10-27, 00:30 and
      // 01:30 UTC both read 02:30. The ticks are then the same, and only the kind bits, 3 against
      // 2, keep the two apart; without them the way back to UTC below could not give the right
      // instant.
      ASSERT_EQ(Read<DateTime>(converted).KindBits(), dstOccurrence ? 3u : 2u);
      // And back to the same instant, the daylight-saving mark included.
      ASSERT_EQ(Ticks(DateTime_ToUniversalTime(converted, Slot())), utc);
      // The packed form keeps the instant.
      const std::int64_t packed = DateTime_ToBinary(converted, Slot());
      // Words are compared and not ticks, so the packed form has to bring back the daylight-saving
      // mark as well.
      ASSERT_EQ(Word(DateTime_FromBinary(nullptr, packed, Slot())), Word(converted));
    } else {
      std::int64_t local, utc;
      int kind, isDst;
      fields >> local >> kind >> utc >> isDst;
      // The other lines start from a local time and carry the kind bits to build it with, so a
      // marked and an unmarked value of the same hour can both be tested.
      const TorviHandle value = Make(DateTime::FromTicks(local, static_cast<std::uint64_t>(kind)));
      ASSERT_EQ(Ticks(DateTime_ToUniversalTime(value, Slot())), utc);
      ASSERT_EQ(DateTime_IsDaylightSavingTime(value, Slot()), isDst != 0);
    }
    Torvi_FreeAllAllocated();
  }
  // An empty or shortened table would pass the loop without checking much; this bound stops that.
  EXPECT_GT(checked, 3000);
}

// Kolkata is 5:30 ahead of UTC, so converting the last tick to local time would go past year 9999,
// and converting the first to UTC would go before year 1. Both stay at the end they started from
// but still take the new kind.
TEST_F(DateTimeExports, ConversionsClampAtTheEndsAndNeverFail) {
  SetZone("Asia/Kolkata");  // east of UTC, no daylight-saving time
  const TorviHandle max = DateTime_ToLocalTime(DateTime_MaxValue(Slot()), Slot());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Ticks(max), kMaxTicks);
  EXPECT_EQ(DateTime_get_Kind(max, Slot()), 2);
  const TorviHandle min = DateTime_ToUniversalTime(DateTime_MinValue(Slot()), Slot());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Ticks(min), 0);
  EXPECT_EQ(DateTime_get_Kind(min, Slot()), 1);
  const TorviHandle local = Date(638000000000000000, DateTimeKind::Local);
  // A value that is already local comes back unchanged, with no second shift.
  EXPECT_EQ(Word(DateTime_ToLocalTime(local, Slot())), Word(local));
  EXPECT_FALSE(DateTime_IsDaylightSavingTime(Date(637210476000000000, DateTimeKind::Utc), Slot()));
}

TEST_F(DateTimeExports, FileTimesAndThePackedForm) {
  SetZone("Europe/Berlin");
  const TorviHandle origin = DateTime_FromFileTimeUtc(0, Slot());
  // File times count the same ticks from 1601-01-01, and this number is the distance from year 1.
  // Adding it to 2650467743999999999 gives exactly kMaxTicks, so the next file time up has to
  // fail.
  EXPECT_EQ(Ticks(origin), 504911232000000000);
  EXPECT_EQ(DateTime_get_Kind(origin, Slot()), 1);
  DateTime_FromFileTimeUtc(-1, Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_FileTimeInvalid Arg_ParamName_Name, fileTime");
  EXPECT_EQ(Ticks(DateTime_FromFileTimeUtc(2650467743999999999, Slot())), kMaxTicks);
  DateTime_FromFileTimeUtc(2650467744000000000, Slot());
  EXPECT_TRUE(Failed());
  // Year 1 lies before the origin of file times and would be negative.
  DateTime_ToFileTimeUtc(DateTime_MinValue(Slot()), Slot());
  EXPECT_EQ(Failure(), "ArgumentOutOfRange_FileTimeInvalid");
  // 2024-01-15 12:00 unspecified: UTC as it stands, or Berlin's time (one hour ahead).
  const TorviHandle noon = Date(2024, 1, 15, 12);
  const std::int64_t asUtc = DateTime_ToFileTimeUtc(noon, Slot());
  const std::int64_t asLocal = DateTime_ToFileTime(noon, Slot());
  // Noon in Berlin in January is 11:00 UTC, so the local reading is one hour, 36000000000 ticks,
  // smaller.
  EXPECT_EQ(asUtc - asLocal, 36000000000);
  EXPECT_EQ(asUtc, Ticks(noon) - 504911232000000000);
  EXPECT_EQ(Ticks(DateTime_FromFileTime(asLocal, Slot())), Ticks(noon));

  const TorviHandle utc = Date(638000000000000000, DateTimeKind::Utc);
  const std::int64_t packed = DateTime_ToBinary(utc, Slot());
  // A UTC value packs as its own stored word, while a local one packs as an instant and is turned
  // back into local time when read.
  EXPECT_EQ(static_cast<std::uint64_t>(packed), Word(utc));
  // The first argument has no effect on the result: an arbitrary address works just as null does.
  const TorviHandle back = DateTime_FromBinary(reinterpret_cast<void*>(0x1234), packed, Slot());
  EXPECT_EQ(Word(back), Word(utc));
  // One tick past the last date fits the bits of the packed form but is no date, so unpacking has
  // to check the range.
  DateTime_FromBinary(nullptr, kMaxTicks + 1, Slot());
  EXPECT_EQ(Failure(), "Argument_DateTimeBadBinaryData Arg_ParamName_Name, dateData");
  const TorviHandle local = Date(638000000000000000, DateTimeKind::Local);
  const TorviHandle unpacked = DateTime_FromBinary(nullptr, DateTime_ToBinary(local, Slot()), Slot());
  EXPECT_EQ(Ticks(unpacked), Ticks(local));
  EXPECT_EQ(DateTime_get_Kind(unpacked, Slot()), 2);
  // A local time just after 0001-01-01 in a zone east of UTC packs a negative instant.
  const TorviHandle early = Date(DateTime::kTicksPerHour / 2, DateTimeKind::Local);
  EXPECT_EQ(Ticks(DateTime_FromBinary(nullptr, DateTime_ToBinary(early, Slot()), Slot())), Ticks(early));
}

TEST_F(DateTimeExports, OleAutomationDates) {
  struct Case {
    double oa;
    std::int64_t ticks;  // -1: fails
  } from[] = {
      {0.0, Ticks(Date(1899, 12, 30))},
      {-1.5, Ticks(Date(1899, 12, 29, 12))},
      {1.25, Ticks(Date(1899, 12, 31, 6))},
      {45306.5, Ticks(Date(2024, 1, 15, 12))},
      {2958465.99999999, Ticks(Date(9999, 12, 31, 23, 59, 59, 999))},
      {2958466.0, -1},
      {-657435.0, -1},
      {std::numeric_limits<double>::quiet_NaN(), -1},
  };
  for (const Case& c : from) {
    const TorviHandle value = DateTime_FromOADate(c.oa, Slot());
    if (c.ticks < 0) {
      EXPECT_EQ(Failure(), "Arg_OleAutDateInvalid") << c.oa;
    } else {
      ASSERT_FALSE(Failed()) << c.oa << ": " << SlotText();
      EXPECT_EQ(Ticks(value), c.ticks) << c.oa;
      EXPECT_EQ(DateTime_get_Kind(value, Slot()), 0);
    }
  }
  // The first day of year 1 is taken as a time without a date, so MinValue gives 0 and 06:00 gives
  // 0.25. A real date as early as year 50 is refused.
  EXPECT_EQ(DateTime_ToOADate(DateTime_MinValue(Slot()), Slot()), 0.0);
  EXPECT_EQ(DateTime_ToOADate(Date(1, 1, 1, 6), Slot()), 0.25);
  EXPECT_EQ(DateTime_ToOADate(Date(1899, 12, 29, 12), Slot()), -1.5);
  EXPECT_EQ(DateTime_ToOADate(Date(2024, 1, 15, 12), Slot()), 45306.5);
  DateTime_ToOADate(Date(50, 1, 1), Slot());
  EXPECT_EQ(Failure(), "Arg_OleAutDateInvalid");
}

// --- text --------------------------------------------------------------------------------

TEST_F(DateTimeExports, StandardAndCustomFormatsUnderTheInvariantCulture) {
  SetZone("UTC");
  // The small numbers show which forms pad with zeros, and 45 ms shows how fractions are written:
  // "o" gives seven digits, .0450000, while FFFF drops the closing zero of .0450.
  const TorviHandle value = Date(2024, 3, 5, 14, 7, 9, 45);
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"d", "03/05/2024"},
      {"D", "Tuesday, 05 March 2024"},
      {"f", "Tuesday, 05 March 2024 14:07"},
      {"F", "Tuesday, 05 March 2024 14:07:09"},
      {"g", "03/05/2024 14:07"},
      {"G", "03/05/2024 14:07:09"},
      {"", "03/05/2024 14:07:09"},
      {"m", "March 05"},
      {"o", "2024-03-05T14:07:09.0450000"},
      {"r", "Tue, 05 Mar 2024 14:07:09 GMT"},
      {"s", "2024-03-05T14:07:09"},
      {"t", "14:07"},
      {"T", "14:07:09"},
      {"u", "2024-03-05 14:07:09Z"},
      {"y", "2024 March"},
      {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 14:07:09.045"},
      {"h:mm tt", "2:07 PM"},
      {"ddd d MMM yy", "Tue 5 Mar 24"},
      {"'Day' d \\o\\f MMMM", "Day 5 of March"},
      {"ss.FFFF", "09.045"},
      {"HH:mm:ss.FFF", "14:07:09.045"},
      {"%d", "5"},
  };
  for (const Case& c : cases) {
    // Copies the ASCII format into wide characters; the + 1 takes the terminating zero along,
    // which the export needs to find the end.
    std::vector<wchar_t> format(c.format, c.format + std::char_traits<char>::length(c.format) + 1);
    EXPECT_EQ(Take(DateTime_ToStringF(value, format.data(), Slot())), c.text) << c.format;
  }
  EXPECT_EQ(Take(DateTime_ToString(value, Slot())), "03/05/2024 14:07:09");
  EXPECT_EQ(Take(DateTime_ToLongDateString(value, Slot())), "Tuesday, 05 March 2024");
  EXPECT_EQ(Take(DateTime_ToShortTimeString(value, Slot())), "14:07");
  // A null format means the same as an empty one, the general form.
  EXPECT_EQ(Take(DateTime_ToStringF(value, nullptr, Slot())), "03/05/2024 14:07:09");
  // A single letter is read as a standard form, and an unknown one fails. That is why one custom
  // letter alone needs a % in front: "d" is the short date, "%d" the day number.
  DateTime_ToStringF(value, L"Q", Slot());
  EXPECT_EQ(Failure(), "Format_InvalidString");
  DateTime_ToStringF(value, L"yyyy 'open", Slot());
  EXPECT_EQ(Failure(), "Format_BadQuote");
  // With no fraction to write, FFF drops the point before it as well.
  EXPECT_EQ(Take(DateTime_ToStringF(Date(2024, 3, 5, 0, 0, 0, 0), L"HH:mm:ss.FFF", Slot())), "00:00:00");
  // The 12-hour clock reads 12 at midnight and at noon, never 0.
  EXPECT_EQ(Take(DateTime_ToStringF(Date(2024, 3, 5, 0, 5, 0, 0), L"hh:mm tt", Slot())), "12:05 AM");
  EXPECT_EQ(Take(DateTime_ToStringF(Date(2024, 3, 5, 12, 0, 0, 0), L"h tt", Slot())), "12 PM");
  EXPECT_EQ(Take(DateTime_ToStringF(Date(638000000000000000, DateTimeKind::Utc), L"%K", Slot())), "Z");
}

// Zones half an hour off the hour: "zzz" writes the minutes, "z" and "zz" the hours.
TEST_F(DateTimeExports, OffsetFieldsOfHalfHourZones) {
  const TorviHandle value = Date(2024, 3, 5, 14, 7, 9);
  struct Row {
    const char* zone;  // POSIX form: the offset west of UTC
    const char* z;
    const char* zz;
    const char* zzz;
  };
  for (const Row& row : {Row{"IST-05:30", "+5", "+05", "+05:30"}, Row{"NST+03:30", "-3", "-03", "-03:30"}}) {
    SetZone(row.zone);
    // The hour is written without rounding: 3:30 behind UTC gives "-3", and only "zzz" shows the
    // half hour.
    EXPECT_EQ(Take(DateTime_ToStringF(value, L"%z", Slot())), row.z) << row.zone;
    EXPECT_EQ(Take(DateTime_ToStringF(value, L"zz", Slot())), row.zz) << row.zone;
    EXPECT_EQ(Take(DateTime_ToStringF(value, L"zzz", Slot())), row.zzz) << row.zone;
  }
  SetZone("UTC");
}

TEST_F(DateTimeExports, EveryStandardFormatAtOnce) {
  SetZone("UTC");
  const TorviHandle value = Date(2024, 3, 5, 14, 7, 9);
  TorviIntPtrArray list = DateTime_GetDateTimeFormats(value, Slot());
  ASSERT_FALSE(Failed()) << SlotText();
  std::int32_t count = 0;
  // The count takes the first four bytes and the address follows at offset 4, which is not aligned
  // for a pointer; memcpy reads both without relying on alignment.
  std::memcpy(&count, &list, 4);
  char** texts = nullptr;
  std::memcpy(&texts, reinterpret_cast<const char*>(&list) + 4, 8);
  ASSERT_GE(count, 19);
  EXPECT_STREQ(texts[0], "03/05/2024");
  EXPECT_STREQ(texts[count - 1], "2024 March");
}

TEST_F(DateTimeExports, TextsReadBackToTheSecond) {
  SetZone("Europe/Berlin");
  // A July evening close to midnight: Berlin is then two hours ahead of UTC, so a text read as UTC
  // moves to the next day, from 23:59:58 to 01:59:58.
  const TorviHandle value = Date(2024, 7, 1, 23, 59, 58);
  for (const wchar_t* format : {L"G", L"F", L"s", L"u", L"r", L"o", L"yyyy-MM-dd"}) {
    const std::string text = Take(DateTime_ToStringF(value, format, Slot()));
    // Byte-by-byte widening is enough here because these forms give plain ASCII under the
    // invariant culture.
    std::wstring wide(text.begin(), text.end());
    const TorviHandle parsed = DateTime_Parse(wide.c_str(), Slot());
    ASSERT_FALSE(Failed()) << text << ": " << SlotText();
    // The date-only form loses the time, so midnight is expected back.
    const std::int64_t expected = std::wstring(format) == L"yyyy-MM-dd" ? Ticks(Date(2024, 7, 1)) : Ticks(value);
    if (std::wstring(format) == L"u" || std::wstring(format) == L"r") {
      // Written as UTC: read back as that instant in Berlin, two hours later.
      EXPECT_EQ(Ticks(parsed), expected + 2 * DateTime::kTicksPerHour) << text;
      EXPECT_EQ(DateTime_get_Kind(parsed, Slot()), 2) << text;
    } else {
      EXPECT_EQ(Ticks(parsed), expected) << text;
      EXPECT_EQ(DateTime_get_Kind(parsed, Slot()), 0) << text;
    }
  }
  DateTime_Parse(L"31 Februar", Slot());
  EXPECT_EQ(Failure(), "Format_BadDateTime, 31 Februar");
  // 30 February has a valid shape but is no date, and it must fail instead of rolling over into
  // March.
  DateTime_Parse(L"02/30/2024", Slot());
  EXPECT_TRUE(Failed());
  const TorviHandle time = DateTime_Parse(L"  14:07  ", Slot());
  ASSERT_FALSE(Failed()) << SlotText();
  // The text has no date, so only the part within the day is checked; the spaces around it are
  // ignored.
  EXPECT_EQ(Ticks(time) % kTicksPerDay, 14 * DateTime::kTicksPerHour + 7 * DateTime::kTicksPerMinute);
}

// The general form of each culture keeps the whole year, so its text reads back to the
// same second in any century.
TEST_F(DateTimeExports, GeneralTextReadsBackInEveryCentury) {
  SetZone("UTC");
  for (const wchar_t* culture : {L"", L"en-US", L"de-DE", L"ko-KR", L"hi-IN", L"th-TH"}) {
    CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(culture, Slot()), Slot());
    ASSERT_FALSE(Failed()) << SlotText();
    // With two-digit years 1886 would be written as 86 and could come back in another century, and
    // years 1 and 9999 test the ends of the range.
    for (std::int32_t year : {1, 1886, 2024, 2087, 9999}) {
      const TorviHandle value = Date(year, 5, 17, 13, 4, 5);
      const std::string text = Take(DateTime_ToString(value, Slot()));
      // Texts of some of these cultures are not ASCII, so the UTF-8 is decoded properly before it
      // is parsed.
      const TorviHandle parsed = DateTime_Parse(text::ToWide(text::Utf8ToUtf16(text)).c_str(), Slot());
      ASSERT_FALSE(Failed()) << text << ": " << SlotText();
      EXPECT_EQ(Ticks(parsed), Ticks(value)) << text;
    }
  }
  // This fixture does not reset the culture, so the test does it; the tests that expect invariant
  // texts such as "03/05/2024" depend on that.
  CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(L"", Slot()), Slot());
}

// Under each culture every standard form that carries a date and a time reads back to
// the second, and the date forms to the day.
TEST_F(DateTimeExports, StandardFormsReadBackUnderEachCulture) {
  // In UTC the forms written as universal time, u, r and U, read back unshifted, so one expected
  // value serves them all.
  SetZone("UTC");
  // Day 28 cannot be taken for a month, so swapped fields show up, and 21:05 comes back as 09:05
  // if the afternoon mark is lost.
  const TorviHandle value = Date(2024, 11, 28, 21, 5, 9);
  for (const wchar_t* culture : {L"", L"en-US", L"de-DE"}) {
    CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(culture, Slot()), Slot());
    ASSERT_FALSE(Failed()) << SlotText();
    for (const wchar_t* letter : {L"G", L"F", L"s", L"o", L"u", L"r", L"U", L"d", L"D", L"g", L"f"}) {
      const std::string text = Take(DateTime_ToStringF(value, letter, Slot()));
      const std::wstring wide = text::ToWide(text::Utf8ToUtf16(text));
      const TorviHandle parsed = DateTime_Parse(wide.c_str(), Slot());
      // The length of the culture's name stands in for the name, because a wide string cannot be
      // written to this narrow message: 0 is the invariant culture, 5 one of the others.
      ASSERT_FALSE(Failed()) << std::wstring(culture).size() << " " << text << ": " << SlotText();
      const std::wstring form(letter);
      // What a form leaves out cannot come back: d and D return midnight, g and f lose the nine
      // seconds, and the rest keep the full second.
      const std::int64_t expected = form == L"d" || form == L"D"   ? Ticks(Date(2024, 11, 28))
                                    : form == L"g" || form == L"f" ? Ticks(Date(2024, 11, 28, 21, 5))
                                                                   : Ticks(value);
      EXPECT_EQ(Ticks(parsed), expected) << text;
    }
  }
  CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(L"", Slot()), Slot());
}

}  // namespace
}  // namespace torvi::types::testing
