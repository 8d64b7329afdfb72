#include "export_types/formatting.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "foundation/text/invariant_text.h"

namespace torvi::types {
namespace {

std::u16string Ascii(std::string_view text) { return {text.begin(), text.end()}; }

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

const NumberFormatInfo& NumberFormatInfo::Invariant() {
  static const NumberFormatInfo invariant;
  return invariant;
}

const NumberFormatInfo& CurrentNumberFormat() { return NumberFormatInfo::Invariant(); }

std::u16string FormatInteger(std::int64_t value, const NumberFormatInfo& format) {
  // The magnitude in unsigned arithmetic: -INT64_MIN has no signed form.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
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

}  // namespace torvi::types
