/*
 * Turns numbers into invariant text. Both floating-point formatters go through FormatGeneral,
 * which gets the shortest round-trip digits from std::to_chars, takes that text apart and lays the
 * digits out again in fixed or scientific form. Only the limit for fixed notation differs between
 * them.
 */
#include "foundation/text/number_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace torvi::text {

namespace {

// Copies char by char, which is right only for ASCII input.
std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// fixedLimit: the decimal exponent from which scientific notation is used (the type's
// significant-digit count, as the general format does).
template <class T>
std::u16string FormatGeneral(T value, int fixedLimit) {
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
  // -0.0 compares equal to 0, so only the sign bit can tell them apart.
  if (value == 0) return std::signbit(value) ? u"-0" : u"0";
  char buffer[64];
  // Without a precision argument, to_chars writes the fewest digits that read back as the same
  // value.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string sci(buffer, result.ptr);
  // sci is "[-]d[.ddd]e[+-]xx": split into sign, digits and exponent.
  std::string sign;
  std::size_t pos = 0;
  if (sci[0] == '-') {
    sign = "-";
    pos = 1;
  }
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (std::size_t i = pos; i < ePos; ++i) {
    if (sci[i] != '.') digits.push_back(sci[i]);
  }
  const int exponent = std::stoi(sci.substr(ePos + 1));
  std::string out = sign;
  // With the limit 7, 1234567 (exponent 6) stays fixed and 10000000 (exponent 7) becomes "1E+07".
  // At the small end 0.0001 stays fixed and 0.00001 becomes "1E-05".
  if (exponent > -5 && exponent < fixedLimit) {
    if (exponent < 0) {
      out += "0.";
      // For 0.0015 the digits are "15" and the exponent is -3, so two zeros follow the point.
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
      // No fraction is left: digits "12" with exponent 3 get two zeros and give "1200".
      out += digits;
      out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
      out += '.';
      out += digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
  return Widen(out);
}

}  // namespace

std::u16string FormatSingle(float value) { return FormatGeneral(value, 7); }
std::u16string FormatDouble(double value) { return FormatGeneral(value, 15); }
std::u16string FormatInt32(std::int32_t value) { return Widen(std::to_string(value)); }

}  // namespace torvi::text
