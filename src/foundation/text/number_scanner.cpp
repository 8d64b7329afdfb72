#include "foundation/text/number_scanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/text/invariant_text.h"

namespace torvi::text {

namespace {

// An empty prefix never matches, which is how a grammar switches off a sign or the decimal
// separator.
bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// The length of the group separator at text[i], or 0.
std::size_t GroupSeparatorAt(std::u16string_view text, std::size_t i, std::u16string_view separator) {
  if (separator.empty()) return 0;
  // The index must not lie beyond the end of the text, or substr throws; ScanNumber calls this
  // only with i inside it.
  if (text.substr(i, separator.size()) == separator) return separator.size();
  const bool spaceLike = separator == u"\u00a0" || separator == u"\u202f";
  return spaceLike && (text[i] == u' ' || text[i] == u'\u00a0' || text[i] == u'\u202f') ? 1 : 0;
}

}  // namespace

// Takes off one sign at most: "--5" leaves "-5", which ScanNumber then rejects because '-' is not
// a digit.
SignedText SplitSign(std::u16string_view text, const NumberGrammar& grammar) {
  for (std::u16string_view sign : {grammar.negativeSign, grammar.otherNegativeSign}) {
    if (StartsWith(text, sign)) return {true, text.substr(sign.size())};
  }
  if (StartsWith(text, grammar.positiveSign)) return {false, text.substr(grammar.positiveSign.size())};
  return {false, text};
}

std::optional<ScannedNumber> ScanNumber(std::u16string_view text, const NumberGrammar& grammar) {
  ScannedNumber number;
  const SignedText sign = SplitSign(text, grammar);
  number.negative = sign.negative;
  text = sign.rest;
  const auto isDigit = [&](std::size_t at) { return at < text.size() && IsAsciiDigit(text[at]); };
  std::size_t i = 0;
  while (i < text.size()) {
    if (isDigit(i)) {
      number.digits += static_cast<char>(text[i++]);
      ++number.integerDigits;
      continue;
    }
    // Where the decimal separator starts there is no group separator (and an empty
    // decimal separator starts everywhere).
    const std::size_t group = number.digits.empty() ? 0 : GroupSeparatorAt(text, i, grammar.groupSeparator);
    // Group sizes are not checked: with ',' as separator, "1,234" and "12,34" both read as 1234.
    if (group == 0 || text.substr(i, grammar.decimalSeparator.size()) == grammar.decimalSeparator) break;
    i += group;
  }
  if (StartsWith(text.substr(i), grammar.decimalSeparator)) {
    // Fraction digits join the same string without raising integerDigits, so "12.5" gives digits
    // "125" and integerDigits 2. Both ".5" and "5." are accepted; a lone "." has no digits and
    // fails below.
    i += grammar.decimalSeparator.size();
    while (isDigit(i)) number.digits += static_cast<char>(text[i++]);
  }
  if (number.digits.empty()) return std::nullopt;
  if (grammar.exponent && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i++] == u'-';
    } else {
      const SignedText exponentSign = SplitSign(text.substr(i), grammar);
      negativeExponent = exponentSign.negative;
      // The rest is always a tail of the text, so its length gives the index just after the sign,
      // or leaves i unchanged when there was none.
      i = text.size() - exponentSign.rest.size();
    }
    // An 'e' with no digits after it makes the whole text fail; "1e" is not read as 1.
    if (!isDigit(i)) return std::nullopt;
    // Saturates far beyond any double's exponent, so no digit run can overflow it.
    constexpr std::int64_t kCap = 1'000'000'000'000'000;
    while (isDigit(i)) number.exponent = std::min(kCap, number.exponent * 10 + (text[i++] - u'0'));
    if (negativeExponent) number.exponent = -number.exponent;
  }
  if (i != text.size()) return std::nullopt;
  return number;
}

std::optional<std::int64_t> ScannedNumber::ToInteger(std::int64_t min, std::int64_t max) const {
  // The magnitude stops just above every int64's, so a long digit run still reads as
  // out of range rather than wrapping into it.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // the magnitude of INT64_MIN
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // kLimit + 1 marks "too large", and once reached it stays. Below that, the largest product is
    // 922337203685477580 * 10 + 9, which still fits in 64 unsigned bits.
    if (magnitude <= kLimit) magnitude = magnitude > kLimit / 10 ? kLimit + 1 : magnitude * 10 + digit;
  }
  // 9223372036854775808 is accepted only with a minus sign, as INT64_MIN.
  if (magnitude > kLimit || (!negative && magnitude == kLimit)) return std::nullopt;
  // The negation is done on the unsigned value, since negating INT64_MIN's magnitude as a signed
  // number would overflow.
  const auto value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < min || value > max) return std::nullopt;
  return value;
}

double ScannedNumber::ToDouble(bool* outOfRange) const {
  bool beyond = false;
  const double zero = negative ? -0.0 : 0.0;
  const double infinity = negative ? -HUGE_VAL : HUGE_VAL;
  double value = zero;
  std::size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  if (lead < digits.size()) {
    // Zeros at both ends are dropped and the exponent is adjusted. Example: "0012.50e3" has
    // integerDigits 4 and lead 2, so position is 4 - 2 + 3 = 5 and the value is 0.125 x 10^5 =
    // 12500.
    std::size_t end = digits.size();
    while (end > lead && digits[end - 1] == '0') --end;
    // value = 0.<significant digits> x 10^position
    const std::int64_t position = integerDigits - static_cast<std::int64_t>(lead) + exponent;
    // Doubles end near 10^308 and 10^-324, so past 400 either way the result is already decided
    // and needs no conversion.
    if (position > 400 || position < -400) {
      beyond = true;
      value = position > 0 ? infinity : zero;
    } else {
      const std::string text = "0." + digits.substr(lead, end - lead) + "e" + std::to_string(position);
      double magnitude = 0;
      const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
      beyond = result.ec == std::errc::result_out_of_range;
      // from_chars leaves magnitude unchanged on a range error, so the sign of position tells
      // overflow from underflow.
      if (beyond) {
        value = position > 0 ? infinity : zero;
      } else {
        value = negative ? -magnitude : magnitude;
      }
    }
  }
  // A text of zeros only never counts as out of range, whatever its exponent: "0e999" gives 0 and
  // false.
  if (outOfRange != nullptr) *outOfRange = beyond;
  return value;
}

}  // namespace torvi::text
