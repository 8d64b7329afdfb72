#pragma once
// The one seam through which the value exports format and parse numbers under "the
// current culture": the calling thread's current culture (foundation/values/culture_info.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/number_format_info.h"

namespace torvi::types {

// The number conventions of the calling thread's current culture. The pointer keeps
// them alive while a call formats with them, also if the thread switches culture.
std::shared_ptr<const NumberFormatInfo> CurrentNumberFormat();

// Decimal digits, the negative sign before a negative value; no group separators.
std::u16string FormatInteger(std::int64_t value, const NumberFormatInfo& format = *CurrentNumberFormat());

// The shortest text that reads back as the same float: plain digits for magnitudes in
// [0.0001, 1e9), otherwise "d.dddE+XX" with at least two exponent digits.
std::u16string FormatSingle(float value, const NumberFormatInfo& format = *CurrentNumberFormat());

// A standard ("X2", "N0", "E3" ...) or custom ("#,##0.00;(#)") numeric format string
// applied to an integer. bitWidth is the value's own width, which the hexadecimal form
// writes in two's complement. An empty format gives the plain decimal form. An invalid
// format throws FormatException.
std::u16string FormatInteger(std::int64_t value, std::u16string_view formatText, int bitWidth,
                             const NumberFormatInfo& format = *CurrentNumberFormat());

// The text form of a double: the culture's NaN and infinity symbols, else the shortest
// digits that read back as the same double, plain where the decimal point falls within
// 3 places before and 17 after the first digit, otherwise "d.dddE+XX".
std::u16string FormatDouble(double value, const NumberFormatInfo& format = *CurrentNumberFormat());

// A standard or custom numeric format string applied to a double ("R" and a plain "G"
// give the text form above). Throws FormatException ("Argument_BadFormatSpecifier").
std::u16string FormatDouble(double value, std::u16string_view formatText,
                            const NumberFormatInfo& format = *CurrentNumberFormat());

enum class ParseStatus { Ok, BadFormat, Overflow };

// An integer text: optional white space at both ends, one optional leading sign (the
// culture's positive or negative sign), then decimal digits. Overflow is reported for
// any well-formed number outside [min, max], however many digits it has.
ParseStatus ParseInteger(std::u16string_view text, std::int64_t min, std::int64_t max, std::int64_t& value,
                         const NumberFormatInfo& format = *CurrentNumberFormat());

// A double text: white space at both ends, one leading sign, digits with group
// separators among the integer digits, a decimal separator with fraction digits, an
// exponent; or (ignoring case) the culture's infinity and NaN symbols. Numbers beyond
// the double range read as infinities, those too small as zero. False for any other
// text.
bool ParseDouble(std::u16string_view text, double& value, const NumberFormatInfo& format = *CurrentNumberFormat());

}  // namespace torvi::types
