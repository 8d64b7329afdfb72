// The DateTime family: date-time values behind handles (calendar fields, arithmetic,
// comparison, local time and UTC, file times, OLE Automation dates, the packed form and
// text).

#include <memory>
#include <string>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "export_types/date_time_text.h"
#include "foundation/values/date_time.h"
#include "foundation/values/date_time_conversions.h"
#include "foundation/values/local_time.h"
#include "torvi/types_datetime.h"

namespace torvi::types {
namespace {

namespace conv = date_time_conversions;

// The typed layer beneath the exported functions: each export names one of these methods as the
// template argument of Invoke and hands over its own arguments in the same order. Several exports
// may share a method, as Same serves EqualsV, EqualsTT and op_Equality, so a change here can reach
// more than one of them. The struct holds no state.
struct NLDateTime {
  static DateTime CreateDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                 std::int32_t minute, std::int32_t second, std::int32_t millisecond) {
    return DateTime::Create(year, month, day, hour, minute, second, millisecond);
  }
  // Relies on a default-constructed DateTime being the earliest value, so a change to its defaults
  // would change this export too.
  static DateTime MinValue() { return DateTime{}; }
  static DateTime MaxValue() { return DateTime::FromTicks(DateTime::kMaxTicks); }
  // The kind is given explicitly because the tick count alone doesn't say that it was measured in
  // UTC.
  static DateTime UtcNow() { return DateTime::FromTicks(local_time::UtcNowTicks(), DateTimeKind::Utc); }
  // Starts from the same UTC clock as UtcNow and converts it, so the two differ by the zone's
  // offset and the time between the calls.
  static DateTime Now() { return local_time::ToLocal(local_time::UtcNowTicks()); }
  // Rebuilds the date from its ticks with kind Local, so the result is midnight with a plain local
  // kind, whatever finer kind bits the current moment carries. The clock is read once.
  static DateTime Today() {
    const DateTime now = Now();
    return DateTime::FromTicks(now.Date().Ticks(), DateTimeKind::Local);
  }
  static std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) {
    // The month is checked before the year: with year 0 and month 13 the error names the month.
    // Both checks come before the DateTime call, which therefore sees months 1 to 12 and years 1
    // to 9999 here.
    if (month < 1 || month > 12) {
      // The message is built from resource keys, with the rejected number on its second line:
      // month 13 ends it with "ArgumentOutOfRange_ActualValue, 13".
      throw ArgumentOutOfRangeException(
          "ArgumentOutOfRange_Month Arg_ParamName_Name, month\r\nArgumentOutOfRange_ActualValue, " +
          std::to_string(month));
    }
    CheckYear(year);
    return DateTime::DaysInMonth(year, month);
  }
  static bool IsLeapYear(std::int32_t year) {
    // A year out of range is an error and not a plain false, so year 0 throws.
    CheckYear(year);
    return DateTime::IsLeapYear(year);
  }
  // Both ends are allowed: years 1 and 9999 pass, 0 and 10000 throw. DaysInMonth and IsLeapYear
  // share this check.
  static void CheckYear(std::int32_t year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("ArgumentOutOfRange_Year", "year");
  }

  static DateTime Date(DateTime value) { return value.Date(); }
  static std::int32_t Day(DateTime value) { return value.Day(); }
  // The same number indexes the day names when text is written, so the numbering can't change here
  // alone.
  static std::int32_t DayOfWeek(DateTime value) { return value.DayOfWeek(); }
  static std::int32_t DayOfYear(DateTime value) { return value.DayOfYear(); }
  static std::int32_t Hour(DateTime value) { return value.Hour(); }
  // Uses Kind and not KindBits, which also sets apart local times marked as ambiguous daylight
  // time. The enumerator's number goes out as it is, so the values of DateTimeKind are part of the
  // exported interface.
  static std::int32_t Kind(DateTime value) { return static_cast<std::int32_t>(value.Kind()); }
  static std::int32_t Millisecond(DateTime value) { return value.Millisecond(); }
  static std::int32_t Minute(DateTime value) { return value.Minute(); }
  static std::int32_t Month(DateTime value) { return value.Month(); }
  static std::int32_t Second(DateTime value) { return value.Second(); }
  static std::int64_t Ticks(DateTime value) { return value.Ticks(); }
  static TimeSpan TimeOfDay(DateTime value) { return value.TimeOfDay(); }
  static std::int32_t Year(DateTime value) { return value.Year(); }
  static std::int32_t GetHashCode(DateTime value) { return value.GetHashCode(); }
  // The same answer for each date. The parameter has no name because it isn't read, but it keeps
  // the receiver that the export passes.
  static std::int32_t GetTypeCode(DateTime) { return 16; }

  // The string is the parameter name for errors. The methods say "value" and the operators say
  // "t", which is the one difference between Add and OpAddition, and between SubtractV and
  // OpSubtraction.
  static DateTime Add(DateTime value, TimeSpan span) { return value.AddTicks(span.ticks, "value"); }
  static DateTime AddDays(DateTime value, double amount) { return value.AddDays(amount); }
  static DateTime AddHours(DateTime value, double amount) { return value.AddHours(amount); }
  static DateTime AddMilliseconds(DateTime value, double amount) { return value.AddMilliseconds(amount); }
  static DateTime AddMinutes(DateTime value, double amount) { return value.AddMinutes(amount); }
  static DateTime AddMonths(DateTime value, std::int32_t months) { return value.AddMonths(months); }
  static DateTime AddSeconds(DateTime value, double amount) { return value.AddSeconds(amount); }
  static DateTime AddTicks(DateTime value, std::int64_t ticks) { return value.AddTicks(ticks, "value"); }
  static DateTime AddYears(DateTime value, std::int32_t years) { return value.AddYears(years); }
  // Takes a span from a date and gives a date, while Subtract takes a date from a date and gives a
  // span.
  static DateTime SubtractV(DateTime value, TimeSpan span) { return SubtractSpan(value, span, "value"); }
  static DateTime OpAddition(DateTime value, TimeSpan span) { return value.AddTicks(span.ticks, "t"); }
  static DateTime OpSubtraction(DateTime value, TimeSpan span) { return SubtractSpan(value, span, "t"); }
  // Subtracts by adding the negated ticks, so a span of -5 ticks moves the date 5 ticks forward.
  // paramName is handed on so that an error names the parameter of the method the caller used.
  static DateTime SubtractSpan(DateTime value, TimeSpan span, const char* paramName) {
    // Negating MinValue's ticks would overflow; two steps keep the unsigned range test exact.
    if (span.ticks == TimeSpan::kMinTicks) return value.AddTicks(TimeSpan::kMaxTicks, paramName).AddTicks(1, paramName);
    // Every span that gets here can be negated: the lowest one left is -(2^63 - 1), and its
    // negation still fits in 64 bits.
    return value.AddTicks(-span.ticks, paramName);
  }
  // Both ticks lie in 0 .. 2^62, so the difference can't overflow.
  static TimeSpan Subtract(DateTime a, DateTime b) { return TimeSpan{a.Ticks() - b.Ticks()}; }

  // Looks at the ticks and not at the kind: noon in UTC and noon in local time compare as 0,
  // though they may be different instants. Convert both to one kind first where the instant
  // matters. The result is exactly -1, 0 or 1.
  static std::int32_t Compare(DateTime a, DateTime b) {
    return a.Ticks() < b.Ticks() ? -1 : a.Ticks() > b.Ticks() ? 1 : 0;
  }
  static std::int32_t CompareTo(DateTime value, std::shared_ptr<Object> other) {
    // No object sorts before every date, so the date is the greater one.
    if (!other) return 1;
    const DateTime* date = Unbox<DateTime>(other);
    // An object of another type has no order relative to a date, so it fails here instead of
    // giving a number. The test must stay ahead of the dereference below.
    if (date == nullptr) throw ArgumentException("Arg_MustBeDateTime");
    return Compare(value, *date);
  }
  static bool Equals(DateTime value, std::shared_ptr<Object> other) { return EqualsObject(value, other); }
  // These six give the comparison operators plain function names, as Invoke takes the method to
  // run as its template argument.
  static bool Same(DateTime a, DateTime b) { return a == b; }
  static bool Differ(DateTime a, DateTime b) { return a != b; }
  static bool Less(DateTime a, DateTime b) { return a < b; }
  static bool LessOrSame(DateTime a, DateTime b) { return a <= b; }
  static bool Greater(DateTime a, DateTime b) { return a > b; }
  static bool GreaterOrSame(DateTime a, DateTime b) { return a >= b; }

  static DateTime ToLocalTime(DateTime value) { return local_time::ToLocalTime(value); }
  static DateTime ToUniversalTime(DateTime value) { return local_time::ToUniversalTime(value); }
  static bool IsDaylightSavingTime(DateTime value) {
    // UTC has no daylight saving time. Values of unspecified kind go on and are judged as local
    // times.
    if (value.Kind() == DateTimeKind::Utc) return false;
    // When clocks are set back, an hour such as 01:00 to 02:00 occurs twice, and the ticks are the
    // same both times. The second argument tells whether the value is marked as the daylight pass
    // through that hour.
    return local_time::IsDaylightSaving(value.Ticks(), value.KindBits() == DateTime::kLocalAmbiguousDst);
  }
  static DateTime FromFileTime(std::int64_t fileTime) { return conv::FromFileTime(fileTime); }
  static DateTime FromFileTimeUtc(std::int64_t fileTime) { return conv::FromFileTimeUtc(fileTime); }
  static std::int64_t ToFileTime(DateTime value) { return conv::ToFileTime(value); }
  static std::int64_t ToFileTimeUtc(DateTime value) { return conv::ToFileTimeUtc(value); }
  // The first argument is a receiver slot that is never read.
  static DateTime FromBinary(void*, std::int64_t data) { return conv::FromBinary(data); }
  static std::int64_t ToBinary(DateTime value) { return conv::ToBinary(value); }
  static DateTime FromOADate(double date) { return conv::FromOADate(date); }
  static double ToOADate(DateTime value) { return conv::ToOADate(value); }

  // "G" stands for the short date and the long time.
  static std::u16string ToString(DateTime value) { return date_time_text::Format(value, u"G"); }
  static std::u16string ToStringF(DateTime value, std::u16string format) {
    // An empty format means "G". Passed on as it is, it would count as a custom pattern without
    // fields and give an empty text. The view points into format, which lives until the call
    // returns.
    return date_time_text::Format(value, format.empty() ? u"G" : std::u16string_view(format));
  }
  // In these four the letter's case picks the length: "D" and "T" are the long date and time, "d"
  // and "t" the short ones.
  static std::u16string ToLongDateString(DateTime value) { return date_time_text::Format(value, u"D"); }
  static std::u16string ToLongTimeString(DateTime value) { return date_time_text::Format(value, u"T"); }
  static std::u16string ToShortDateString(DateTime value) { return date_time_text::Format(value, u"d"); }
  static std::u16string ToShortTimeString(DateTime value) { return date_time_text::Format(value, u"t"); }
  // Texts can occur twice, because some letters share a pattern, such as "m" and "M".
  static std::vector<std::u16string> GetDateTimeFormats(DateTime value) { return date_time_text::AllFormats(value); }
  // Text that fits none of the known patterns ends in a FormatException, so there is no empty or
  // default result to test for.
  static DateTime Parse(std::u16string text) { return date_time_text::Parse(text); }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;
using D = NLDateTime;

extern "C" {
// The exports have C linkage, which allows no overloads, so variants of one operation carry
// suffixes such as V, F, TT or DD. The error slot is the last parameter of each export but the
// first argument of Invoke.
TORVI_API TorviHandle DateTime_CreateDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                              int32_t second, int32_t millisecond, TorviErrorSlot e) {
  return Invoke<&D::CreateDateTime>(e, year, month, day, hour, minute, second, millisecond);
}
TORVI_API TorviHandle DateTime_MinValue(TorviErrorSlot e) { return Invoke<&D::MinValue>(e); }
TORVI_API TorviHandle DateTime_MaxValue(TorviErrorSlot e) { return Invoke<&D::MaxValue>(e); }
TORVI_API TorviHandle DateTime_get_Now(TorviErrorSlot e) { return Invoke<&D::Now>(e); }
TORVI_API TorviHandle DateTime_get_UtcNow(TorviErrorSlot e) { return Invoke<&D::UtcNow>(e); }
TORVI_API TorviHandle DateTime_get_Today(TorviErrorSlot e) { return Invoke<&D::Today>(e); }
TORVI_API int32_t DateTime_DaysInMonth(int32_t year, int32_t month, TorviErrorSlot e) {
  return Invoke<&D::DaysInMonth>(e, year, month);
}
TORVI_API TorviBool DateTime_IsLeapYear(int32_t year, TorviErrorSlot e) { return Invoke<&D::IsLeapYear>(e, year); }
// Handles are wrapped in H, while numbers and text pointers are passed bare. A new export has to
// keep that distinction, as both would otherwise be plain arguments.
TORVI_API TorviHandle DateTime_get_Date(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Date>(e, H{self}); }
TORVI_API int32_t DateTime_get_Day(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Day>(e, H{self}); }
TORVI_API int32_t DateTime_get_DayOfWeek(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::DayOfWeek>(e, H{self});
}
TORVI_API int32_t DateTime_get_DayOfYear(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::DayOfYear>(e, H{self});
}
TORVI_API int32_t DateTime_get_Hour(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Hour>(e, H{self}); }
TORVI_API int32_t DateTime_get_Kind(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Kind>(e, H{self}); }
TORVI_API int32_t DateTime_get_Millisecond(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::Millisecond>(e, H{self});
}
TORVI_API int32_t DateTime_get_Minute(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Minute>(e, H{self}); }
TORVI_API int32_t DateTime_get_Month(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Month>(e, H{self}); }
TORVI_API int32_t DateTime_get_Second(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Second>(e, H{self}); }
TORVI_API int64_t DateTime_get_Ticks(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Ticks>(e, H{self}); }
// The handle returned here holds a TimeSpan, not a DateTime; the C type is the same for both.
TORVI_API TorviHandle DateTime_get_TimeOfDay(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::TimeOfDay>(e, H{self});
}
TORVI_API int32_t DateTime_get_Year(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::Year>(e, H{self}); }
TORVI_API int32_t DateTime_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::GetHashCode>(e, H{self});
}
TORVI_API int32_t DateTime_GetTypeCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::GetTypeCode>(e, H{self});
}
// Here value has to be the handle of a TimeSpan. The C signature can't show that; the parameter
// types of the method named in Invoke decide it.
TORVI_API TorviHandle DateTime_Add(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&D::Add>(e, H{self}, H{value});
}
TORVI_API TorviHandle DateTime_AddDays(TorviHandle self, double value, TorviErrorSlot e) {
  return Invoke<&D::AddDays>(e, H{self}, value);
}
TORVI_API TorviHandle DateTime_AddHours(TorviHandle self, double value, TorviErrorSlot e) {
  return Invoke<&D::AddHours>(e, H{self}, value);
}
TORVI_API TorviHandle DateTime_AddMilliseconds(TorviHandle self, double value, TorviErrorSlot e) {
  return Invoke<&D::AddMilliseconds>(e, H{self}, value);
}
TORVI_API TorviHandle DateTime_AddMinutes(TorviHandle self, double value, TorviErrorSlot e) {
  return Invoke<&D::AddMinutes>(e, H{self}, value);
}
TORVI_API TorviHandle DateTime_AddMonths(TorviHandle self, int32_t months, TorviErrorSlot e) {
  return Invoke<&D::AddMonths>(e, H{self}, months);
}
TORVI_API TorviHandle DateTime_AddSeconds(TorviHandle self, double value, TorviErrorSlot e) {
  return Invoke<&D::AddSeconds>(e, H{self}, value);
}
TORVI_API TorviHandle DateTime_AddTicks(TorviHandle self, int64_t value, TorviErrorSlot e) {
  return Invoke<&D::AddTicks>(e, H{self}, value);
}
TORVI_API TorviHandle DateTime_AddYears(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&D::AddYears>(e, H{self}, value);
}
// Both handles are dates and the result is a TimeSpan, negative when self is the earlier one:
// 10:00 less 12:00 gives minus two hours.
TORVI_API TorviHandle DateTime_Subtract(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&D::Subtract>(e, H{self}, H{value});
}
// Here value is a TimeSpan and the result a date, the reverse of DateTime_Subtract.
TORVI_API TorviHandle DateTime_SubtractV(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&D::SubtractV>(e, H{self}, H{value});
}
// Separate from DateTime_Add because of the parameter name in errors, which is "t" here.
TORVI_API TorviHandle DateTime_op_Addition(TorviHandle d, TorviHandle t, TorviErrorSlot e) {
  return Invoke<&D::OpAddition>(e, H{d}, H{t});
}
TORVI_API TorviHandle DateTime_op_Subtraction(TorviHandle d, TorviHandle t, TorviErrorSlot e) {
  return Invoke<&D::OpSubtraction>(e, H{d}, H{t});
}
// Two dates need no parameter name for errors, as their difference can't overflow, so this shares
// Subtract with the method form.
TORVI_API TorviHandle DateTime_op_SubtractionDD(TorviHandle d1, TorviHandle d2, TorviErrorSlot e) {
  return Invoke<&D::Subtract>(e, H{d1}, H{d2});
}
TORVI_API int32_t DateTime_Compare(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&D::Compare>(e, H{t1}, H{t2});
}
// Takes an object of any type: no object gives 1, and one that isn't a date fails.
// DateTime_CompareToV below takes a date and skips both cases.
TORVI_API int32_t DateTime_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&D::CompareTo>(e, H{self}, H{value});
}
TORVI_API int32_t DateTime_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&D::Compare>(e, H{self}, H{value});
}
// The form for an object of any type; DateTime_EqualsV and DateTime_EqualsTT take two dates.
TORVI_API TorviBool DateTime_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&D::Equals>(e, H{self}, H{value});
}
TORVI_API TorviBool DateTime_EqualsV(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&D::Same>(e, H{self}, H{value});
}
TORVI_API TorviBool DateTime_EqualsTT(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&D::Same>(e, H{t1}, H{t2});
}
TORVI_API TorviBool DateTime_op_Equality(TorviHandle d1, TorviHandle d2, TorviErrorSlot e) {
  return Invoke<&D::Same>(e, H{d1}, H{d2});
}
TORVI_API TorviBool DateTime_op_Inequality(TorviHandle d1, TorviHandle d2, TorviErrorSlot e) {
  return Invoke<&D::Differ>(e, H{d1}, H{d2});
}
// The order tests use the operators of DateTime directly and don't go through Compare, so a change
// to Compare doesn't reach them.
TORVI_API TorviBool DateTime_op_LessThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&D::Less>(e, H{t1}, H{t2});
}
TORVI_API TorviBool DateTime_op_LessThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&D::LessOrSame>(e, H{t1}, H{t2});
}
TORVI_API TorviBool DateTime_op_GreaterThan(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&D::Greater>(e, H{t1}, H{t2});
}
TORVI_API TorviBool DateTime_op_GreaterThanOrEqual(TorviHandle t1, TorviHandle t2, TorviErrorSlot e) {
  return Invoke<&D::GreaterOrSame>(e, H{t1}, H{t2});
}
TORVI_API TorviHandle DateTime_ToLocalTime(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::ToLocalTime>(e, H{self});
}
TORVI_API TorviHandle DateTime_ToUniversalTime(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::ToUniversalTime>(e, H{self});
}
TORVI_API TorviBool DateTime_IsDaylightSavingTime(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::IsDaylightSavingTime>(e, H{self});
}
// The functions that make a date from a number have no receiver, so the number is the sole
// argument after the error slot.
TORVI_API TorviHandle DateTime_FromFileTime(int64_t fileTime, TorviErrorSlot e) {
  return Invoke<&D::FromFileTime>(e, fileTime);
}
TORVI_API TorviHandle DateTime_FromFileTimeUtc(int64_t fileTime, TorviErrorSlot e) {
  return Invoke<&D::FromFileTimeUtc>(e, fileTime);
}
TORVI_API int64_t DateTime_ToFileTime(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::ToFileTime>(e, H{self}); }
TORVI_API int64_t DateTime_ToFileTimeUtc(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::ToFileTimeUtc>(e, H{self});
}
// The pointer goes through without H, since it isn't treated as a handle. It stays in the
// signature to fill the method's first parameter.
TORVI_API TorviHandle DateTime_FromBinary(void* unused, int64_t dateData, TorviErrorSlot e) {
  return Invoke<&D::FromBinary>(e, unused, dateData);
}
TORVI_API int64_t DateTime_ToBinary(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::ToBinary>(e, H{self}); }
TORVI_API TorviHandle DateTime_FromOADate(double d, TorviErrorSlot e) { return Invoke<&D::FromOADate>(e, d); }
TORVI_API double DateTime_ToOADate(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::ToOADate>(e, H{self}); }
// Text leaves as char* but arrives as wchar_t, as in DateTime_ToStringF, while the methods work on
// UTF-16 strings. The conversions both ways are left to Invoke.
TORVI_API char* DateTime_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&D::ToString>(e, H{self}); }
TORVI_API char* DateTime_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot e) {
  return Invoke<&D::ToStringF>(e, H{self}, format);
}
TORVI_API char* DateTime_ToLongDateString(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::ToLongDateString>(e, H{self});
}
TORVI_API char* DateTime_ToLongTimeString(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::ToLongTimeString>(e, H{self});
}
TORVI_API char* DateTime_ToShortDateString(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::ToShortDateString>(e, H{self});
}
TORVI_API char* DateTime_ToShortTimeString(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::ToShortTimeString>(e, H{self});
}
TORVI_API TorviIntPtrArray DateTime_GetDateTimeFormats(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&D::GetDateTimeFormats>(e, H{self});
}
// Text that names a zone or an offset comes back converted to local time: "2024-01-01T12:00:00Z"
// gives 13:00 where local time is one hour ahead of UTC.
TORVI_API TorviHandle DateTime_Parse(const wchar_t* s, TorviErrorSlot e) { return Invoke<&D::Parse>(e, s); }
}
