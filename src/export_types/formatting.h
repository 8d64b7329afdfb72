#pragma once
// The one seam through which the value exports format and parse numbers under "the
// current culture". Until cultures exist it is the invariant culture; choosing another
// culture changes CurrentNumberFormat() and nothing else.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvi::types {

// The pieces a culture builds number texts from. Patterns spell the layout of a
// formatted amount: 'n' the number, '$' the currency symbol, '%' the percent symbol,
// '-' the negative sign; any other character stands as itself.
struct NumberFormatInfo {
  std::u16string negativeSign = u"-";
  std::u16string positiveSign = u"+";
  std::u16string nanSymbol = u"NaN";
  std::u16string positiveInfinitySymbol = u"Infinity";
  std::u16string negativeInfinitySymbol = u"-Infinity";
  std::u16string perMilleSymbol = u"\u2030";

  std::u16string numberDecimalSeparator = u".";
  std::u16string numberGroupSeparator = u",";
  std::vector<int> numberGroupSizes = {3};  // from the right; the last size repeats, 0 stops
  int numberDecimalDigits = 2;
  std::u16string numberNegativePattern = u"-n";

  std::u16string currencySymbol = u"\u00a4";
  std::u16string currencyDecimalSeparator = u".";
  std::u16string currencyGroupSeparator = u",";
  std::vector<int> currencyGroupSizes = {3};
  int currencyDecimalDigits = 2;
  std::u16string currencyPositivePattern = u"$n";
  std::u16string currencyNegativePattern = u"($n)";

  std::u16string percentSymbol = u"%";
  std::u16string percentDecimalSeparator = u".";
  std::u16string percentGroupSeparator = u",";
  std::vector<int> percentGroupSizes = {3};
  int percentDecimalDigits = 2;
  std::u16string percentPositivePattern = u"n %";
  std::u16string percentNegativePattern = u"-n %";

  static const NumberFormatInfo& Invariant();
};

const NumberFormatInfo& CurrentNumberFormat();

// Decimal digits, the negative sign before a negative value; no group separators.
std::u16string FormatInteger(std::int64_t value, const NumberFormatInfo& format = CurrentNumberFormat());

// The shortest text that reads back as the same float: plain digits for magnitudes in
// [0.0001, 1e9), otherwise "d.dddE+XX" with at least two exponent digits.
std::u16string FormatSingle(float value, const NumberFormatInfo& format = CurrentNumberFormat());

// A standard ("X2", "N0", "E3" ...) or custom ("#,##0.00;(#)") numeric format string
// applied to an integer. bitWidth is the value's own width, which the hexadecimal form
// writes in two's complement. An empty format gives the plain decimal form. An invalid
// format throws FormatException.
std::u16string FormatInteger(std::int64_t value, std::u16string_view formatText, int bitWidth,
                             const NumberFormatInfo& format = CurrentNumberFormat());

enum class ParseStatus { Ok, BadFormat, Overflow };

// An integer text: optional white space at both ends, one optional leading sign (the
// culture's positive or negative sign), then decimal digits. Overflow is reported for
// any well-formed number outside [min, max], however many digits it has.
ParseStatus ParseInteger(std::u16string_view text, std::int64_t min, std::int64_t max, std::int64_t& value,
                         const NumberFormatInfo& format = CurrentNumberFormat());

}  // namespace torvi::types
