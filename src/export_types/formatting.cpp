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
#include "foundation/text/number_scanner.h"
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

// The culture's number grammar: its signs and separators, the hyphen-minus also read as
// the negative sign where the culture writes U+2212.
text::NumberGrammar GrammarOf(const NumberFormatInfo& format) {
  return {format.negativeSign,           format.positiveSign,         format.negativeSign == u"\u2212" ? u"-" : u"",
          format.numberDecimalSeparator, format.numberGroupSeparator, true};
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
  // Only the culture's own negative sign: the hyphen-minus is not taken for U+2212 here.
  const text::NumberGrammar grammar{format.negativeSign, format.positiveSign, {}, {}, {}, false};
  const auto number = text::ScanNumber(text::TrimNumberWhite(text), grammar);
  if (!number) return ParseStatus::BadFormat;
  const auto result = number->ToInteger(min, max);
  if (!result) return ParseStatus::Overflow;
  value = *result;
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
  if (const auto number = text::ScanNumber(text, GrammarOf(format))) {
    value = number->ToDouble();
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
