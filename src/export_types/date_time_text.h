#pragma once
// Date-time texts under "the current culture": the standard format letters, custom
// patterns, every standard form at once, and reading a text back. As for numbers
// (formatting.h), the culture's date-time conventions come through one seam,
// CurrentDateTimeFormat(): those of the calling thread's current culture.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/date_time.h"
#include "foundation/values/number_format_info.h"

namespace torvi::types {

// The date-time conventions of the calling thread's current culture.
std::shared_ptr<const DateTimeFormatInfo> CurrentDateTimeFormat();

namespace date_time_text {

// A standard letter (d D f F g G m M o O r R s t T u U y Y) or a custom pattern of two
// or more characters. Another single character fails with "Format_InvalidString", an
// unclosed quote with "Format_BadQuote"; patterns are capped in length.
std::u16string Format(DateTime value, std::u16string_view format,
                      const DateTimeFormatInfo& info = *CurrentDateTimeFormat());

// The value in every pattern of every standard letter, in the order d D f F g G m M o O
// r R s t T u U y Y (U in UTC).
std::vector<std::u16string> AllFormats(DateTime value, const DateTimeFormatInfo& info = *CurrentDateTimeFormat());

// A date and/or time in one of the culture's patterns or a culture-independent standard
// form (round-trip, sortable, RFC 1123, universal sortable). A text with a zone ("Z",
// "+01:00") gives that instant in local time; others are unspecified. A missing date is
// today's, a missing time midnight. Anything else fails with "Format_BadDateTime, <text>".
DateTime Parse(std::u16string_view text, const DateTimeFormatInfo& info = *CurrentDateTimeFormat());

}  // namespace date_time_text
}  // namespace torvi::types
