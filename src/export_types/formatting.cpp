#include "export_types/formatting.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "foundation/text/invariant_text.h"
#include "foundation/values/culture_info.h"

namespace torvi::types {
namespace {

std::u16string Ascii(std::string_view text) { return {text.begin(), text.end()}; }

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  const icu::UnicodeString x(a.data(), static_cast<int32_t>(a.size()));
  const icu::UnicodeString y(b.data(), static_cast<int32_t>(b.size()));
  return x.caseCompare(y, U_FOLD_CASE_DEFAULT) == 0;
}

// Group separators that people type in place of the culture's no-break spaces.
bool IsGroupSeparatorAt(std::u16string_view text, std::size_t i, const std::u16string& separator) {
  if (separator.empty()) return false;
  if (text.substr(i, separator.size()) == separator) return true;
  const bool spaceLike = separator == u"\u00a0" || separator == u"\u202f";
  return spaceLike && (text[i] == u' ' || text[i] == u'\u00a0' || text[i] == u'\u202f');
}

// The culture's negative sign, or the hyphen-minus where the culture writes U+2212.
std::size_t NegativeSignLength(std::u16string_view text, const NumberFormatInfo& format) {
  if (StartsWith(text, format.negativeSign)) return format.negativeSign.size();
  if (format.negativeSign == u"\u2212" && StartsWith(text, u"-")) return 1;
  return 0;
}

// The digits of a number text without separators: the integer digits, the fraction
// digits and the decimal exponent. False when the text is not such a number.
struct NumberText {
  bool negative = false;
  std::string digits;        // integer then fraction digits
  std::int64_t pointAt = 0;  // how many of them stand before the decimal point
  std::int64_t exponent = 0;
};

bool ReadNumber(std::u16string_view text, const NumberFormatInfo& format, NumberText& out) {
  if (const std::size_t n = NegativeSignLength(text, format); n > 0) {
    out.negative = true;
    text.remove_prefix(n);
  } else if (StartsWith(text, format.positiveSign)) {
    text.remove_prefix(format.positiveSign.size());
  }
  std::size_t i = 0;
  const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= u'0' && text[at] <= u'9'; };
  bool anyDigit = false;
  while (i < text.size()) {
    if (isDigit(i)) {
      out.digits += static_cast<char>(text[i]);
      ++out.pointAt;
      anyDigit = true;
      ++i;
    } else if (anyDigit && IsGroupSeparatorAt(text, i, format.numberGroupSeparator) &&
               text.substr(i, format.numberDecimalSeparator.size()) != format.numberDecimalSeparator) {
      i += text[i] == format.numberGroupSeparator[0] ? format.numberGroupSeparator.size() : 1;
    } else {
      break;
    }
  }
  if (StartsWith(text.substr(i), format.numberDecimalSeparator)) {
    i += format.numberDecimalSeparator.size();
    while (isDigit(i)) {
      out.digits += static_cast<char>(text[i]);
      anyDigit = true;
      ++i;
    }
  }
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    const std::u16string_view rest = text.substr(i);
    if (!rest.empty() && rest[0] == u'+') {
      ++i;
    } else if (!rest.empty() && rest[0] == u'-') {
      negativeExponent = true;
      ++i;
    } else if (const std::size_t n = NegativeSignLength(rest, format); n > 0) {
      negativeExponent = true;
      i += n;
    } else if (StartsWith(rest, format.positiveSign)) {
      i += format.positiveSign.size();
    }
    if (!isDigit(i)) return false;
    // Saturates far beyond any double's exponent, so no digit run can overflow it.
    constexpr std::int64_t kCap = 1'000'000'000'000'000;
    while (isDigit(i)) {
      out.exponent = std::min(kCap, out.exponent * 10 + (text[i] - u'0'));
      ++i;
    }
    if (negativeExponent) out.exponent = -out.exponent;
  }
  return i == text.size();
}

double ToDouble(const NumberText& number) {
  const double zero = number.negative ? -0.0 : 0.0;
  std::size_t lead = 0;
  while (lead < number.digits.size() && number.digits[lead] == '0') ++lead;
  if (lead == number.digits.size()) return zero;
  std::size_t end = number.digits.size();
  while (end > lead && number.digits[end - 1] == '0') --end;
  // value = 0.<significant digits> x 10^position
  const std::int64_t position = number.pointAt - static_cast<std::int64_t>(lead) + number.exponent;
  const double infinity = number.negative ? -HUGE_VAL : HUGE_VAL;
  if (position > 400) return infinity;
  if (position < -400) return zero;
  const std::string text = "0." + number.digits.substr(lead, end - lead) + "e" + std::to_string(position);
  double magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) return position > 0 ? infinity : zero;
  return number.negative ? -magnitude : magnitude;
}

}  // namespace

std::shared_ptr<const NumberFormatInfo> CurrentNumberFormat() { return CultureInfo::CurrentNumberFormat(); }

std::u16string FormatInteger(std::int64_t value, const NumberFormatInfo& format) {
  // The magnitude in unsigned arithmetic: -INT64_MIN has no signed form.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::u16string text = value < 0 ? format.negativeSign : std::u16string();
  return text + Ascii(std::to_string(magnitude));
}

std::u16string FormatSingle(float value, const NumberFormatInfo& format) {
  if (std::isnan(value)) return format.nanSymbol;
  if (std::isinf(value)) return value > 0 ? format.positiveInfinitySymbol : format.negativeInfinitySymbol;
  std::u16string text = std::signbit(value) ? format.negativeSign : std::u16string();
  if (value == 0.0f) return text + u"0";

  // Shortest round-trip digits in scientific form: "d.ddde+XX".
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = scientific.find('e');
  std::string digits(scientific.substr(0, e));
  if (digits.size() > 1) digits.erase(1, 1);  // the '.'
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

  if (exponent >= -4 && exponent <= 8) {
    if (exponent < 0) {
      text += u"0" + format.numberDecimalSeparator + std::u16string(static_cast<std::size_t>(-exponent - 1), u'0');
      return text + Ascii(digits);
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return text + Ascii(digits) + std::u16string(whole - digits.size(), u'0');
    return text + Ascii(digits.substr(0, whole)) + format.numberDecimalSeparator + Ascii(digits.substr(whole));
  }
  text += Ascii(digits.substr(0, 1));
  if (digits.size() > 1) text += format.numberDecimalSeparator + Ascii(digits.substr(1));
  text += u"E";
  text += exponent < 0 ? format.negativeSign : format.positiveSign;
  const std::string exponentDigits = std::to_string(std::abs(exponent));
  if (exponentDigits.size() < 2) text += u"0";
  return text + Ascii(exponentDigits);
}

ParseStatus ParseInteger(std::u16string_view text, std::int64_t min, std::int64_t max, std::int64_t& value,
                         const NumberFormatInfo& format) {
  text = text::TrimNumberWhite(text);
  bool negative = false;
  if (StartsWith(text, format.negativeSign)) {
    negative = true;
    text.remove_prefix(format.negativeSign.size());
  } else if (StartsWith(text, format.positiveSign)) {
    text.remove_prefix(format.positiveSign.size());
  }
  if (text.empty()) return ParseStatus::BadFormat;
  // The magnitude stops just above every int64's, so a long digit run still reads as an
  // overflow rather than wrapping into range.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // the magnitude of INT64_MIN
  std::uint64_t magnitude = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return ParseStatus::BadFormat;
    const auto digit = static_cast<std::uint64_t>(c - u'0');
    if (magnitude <= kLimit) magnitude = magnitude > kLimit / 10 ? kLimit + 1 : magnitude * 10 + digit;
  }
  if (magnitude > kLimit || (!negative && magnitude == kLimit)) return ParseStatus::Overflow;
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < min || value > max) return ParseStatus::Overflow;
  return ParseStatus::Ok;
}

// The common text of a number (an optional sign, digits with the culture's one-character
// decimal separator, an exponent; no group separators) read straight by std::from_chars,
// which reads the same grammar. False for any other text, which the full reading takes.
bool ReadPlainNumber(std::u16string_view text, const NumberFormatInfo& format, double& value) {
  // The units from_chars reads besides the decimal separator.
  static constexpr auto kPlain = [] {
    std::array<bool, 128> plain{};
    for (char c = '0'; c <= '9'; ++c) plain[static_cast<std::size_t>(c)] = true;
    for (char c : {'e', 'E', '+', '-'}) plain[static_cast<std::size_t>(c)] = true;
    return plain;
  }();
  const auto isOne = [](const std::u16string& symbol, char16_t c) { return symbol.size() == 1 && symbol[0] == c; };
  if (format.numberDecimalSeparator.size() != 1 || !isOne(format.negativeSign, u'-') ||
      !isOne(format.positiveSign, u'+')) {
    return false;
  }
  const char16_t decimal = format.numberDecimalSeparator[0];
  // A separator that is itself a digit, sign or exponent letter is the full reading's.
  if (decimal < kPlain.size() && kPlain[decimal]) return false;
  char buffer[64];
  if (text.empty() || text.size() > sizeof buffer) return false;
  // A '+' of ours is dropped, a '-' passed on; from_chars reads one sign of its own, so
  // no second sign may follow.
  const std::size_t first = text[0] == u'+' ? 1 : 0;
  std::size_t length = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < kPlain.size() && kPlain[c]) {
      buffer[length++] = static_cast<char>(c);
    } else if (c == decimal) {
      buffer[length++] = '.';
    } else {
      return false;
    }
  }
  // After our '+' the digits start at once; after a '-' (from_chars's sign) at the next.
  const std::size_t digits = first == 0 && length > 0 && buffer[0] == '-' ? 1 : 0;
  if (length == digits || buffer[digits] == '-' || buffer[digits] == '+') return false;
  const auto result = std::from_chars(buffer, buffer + length, value);
  // Out of range (overflow to infinity, underflow to zero): the full reading decides.
  return result.ec == std::errc() && result.ptr == buffer + length;
}

bool ParseDouble(std::u16string_view text, double& value, const NumberFormatInfo& format) {
  text = text::TrimNumberWhite(text);
  if (ReadPlainNumber(text, format, value)) return true;
  NumberText number;
  if (ReadNumber(text, format, number)) {
    value = ToDouble(number);
    return true;
  }
  std::u16string_view symbol = text;
  bool signedPositive = false;
  if (StartsWith(symbol, format.positiveSign)) {
    symbol.remove_prefix(format.positiveSign.size());
    signedPositive = true;
  }
  if (EqualsIgnoringCase(symbol, format.positiveInfinitySymbol)) {
    value = HUGE_VAL;
    return true;
  }
  if (EqualsIgnoringCase(symbol, format.negativeInfinitySymbol)) {
    value = -HUGE_VAL;
    return true;
  }
  if (EqualsIgnoringCase(symbol, format.nanSymbol)) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (!signedPositive && StartsWith(text, format.negativeSign) &&
      EqualsIgnoringCase(text.substr(format.negativeSign.size()), format.nanSymbol)) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

}  // namespace torvi::types
