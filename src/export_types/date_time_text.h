#pragma once
// Date-time texts under "the current culture": the standard format letters, custom
// patterns, every standard form at once, and reading a text back. As for numbers
// (formatting.h), the culture's date-time conventions come through one seam,
// CurrentDateTimeFormat(): those of the calling thread's current culture.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/date_time.h"

namespace torvi::types {

// What a culture builds date and time texts from. Patterns use the custom fields
// (d, M, y, h, H, m, s, f, F, t, z, K, g), ':' and '/' for the separators below, and
// quotes and '\' for literals.
struct DateTimeFormatInfo {
  std::u16string shortDatePattern = u"MM/dd/yyyy";
  std::u16string longDatePattern = u"dddd, dd MMMM yyyy";
  std::u16string shortTimePattern = u"HH:mm";
  std::u16string longTimePattern = u"HH:mm:ss";
  std::u16string monthDayPattern = u"MMMM dd";
  std::u16string yearMonthPattern = u"yyyy MMMM";
  std::u16string dateSeparator = u"/";
  std::u16string timeSeparator = u":";
  std::u16string amDesignator = u"AM";
  std::u16string pmDesignator = u"PM";
  std::u16string eraName = u"A.D.";
  std::vector<std::u16string> monthNames = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                            u"July",    u"August",   u"September", u"October", u"November", u"December"};
  std::vector<std::u16string> abbreviatedMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                       u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  // Sunday first.
  std::vector<std::u16string> dayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                          u"Thursday", u"Friday", u"Saturday"};
  std::vector<std::u16string> abbreviatedDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

  static const DateTimeFormatInfo& Invariant();
};

const DateTimeFormatInfo& CurrentDateTimeFormat();

namespace date_time_text {

// A standard letter (d D f F g G m M o O r R s t T u U y Y) or a custom pattern of two
// or more characters. Another single character fails with "Format_InvalidString", an
// unclosed quote with "Format_BadQuote"; patterns are capped in length.
std::u16string Format(DateTime value, std::u16string_view format,
                      const DateTimeFormatInfo& info = CurrentDateTimeFormat());

// The value in every pattern of every standard letter, in the order d D f F g G m M o O
// r R s t T u U y Y (U in UTC).
std::vector<std::u16string> AllFormats(DateTime value, const DateTimeFormatInfo& info = CurrentDateTimeFormat());

// A date and/or time in one of the culture's patterns or a culture-independent standard
// form (round-trip, sortable, RFC 1123, universal sortable). A text with a zone ("Z",
// "+01:00") gives that instant in local time; others are unspecified. A missing date is
// today's, a missing time midnight. Anything else fails with "Format_BadDateTime, <text>".
DateTime Parse(std::u16string_view text, const DateTimeFormatInfo& info = CurrentDateTimeFormat());

}  // namespace date_time_text
}  // namespace torvi::types
