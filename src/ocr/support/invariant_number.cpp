#include "ocr/support/invariant_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/errors.h"
#include "foundation/text/invariant_text.h"

namespace torvi::ocr {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void ThrowFormat() { throw FormatException("Input string was not in a correct format."); }

std::u16string_view Trim(std::u16string_view text) { return text::TrimNumberWhite(text); }

// "-" or "" followed by the ASCII digits of the text; the sign and digits are checked.
std::string SignedDigits(std::u16string_view text) {
  text = Trim(text);
  std::string ascii;
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    if (text.front() == u'-') ascii += '-';
    text.remove_prefix(1);
  }
  if (text.empty()) ThrowFormat();
  for (char16_t c : text) {
    if (!IsDigit(c)) ThrowFormat();
    ascii += static_cast<char>(c);
  }
  return ascii;
}

template <class T>
T ParseInteger(std::u16string_view text, const char* typeName) {
  const std::string ascii = SignedDigits(text);
  T value = 0;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw OverflowException(std::string("Value was either too large or too small for an ") + typeName + ".");
  }
  if (error != std::errc() || end != ascii.data() + ascii.size()) ThrowFormat();
  return value;
}

}  // namespace

std::int32_t ParseInvariantInt32(std::u16string_view text) { return ParseInteger<std::int32_t>(text, "Int32"); }
std::int64_t ParseInvariantInt64(std::u16string_view text) { return ParseInteger<std::int64_t>(text, "Int64"); }

double ParseInvariantDouble(std::u16string_view text) {
  text = Trim(text);
  std::string ascii;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  std::size_t mantissaDigits = 0;
  // Thousands separators may stand between the integer digits, not before them.
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == u',' && mantissaDigits > 0)); ++i) {
    if (text[i] == u',') continue;
    ascii += static_cast<char>(text[i]);
    ++mantissaDigits;
  }
  if (i < text.size() && text[i] == u'.') {
    ascii += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) ascii += static_cast<char>(text[i]);
  }
  if (mantissaDigits == 0) ThrowFormat();
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++]);
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) ascii += static_cast<char>(text[i]);
    if (exponentDigits == 0) ThrowFormat();
  }
  if (i != text.size()) ThrowFormat();
  double value = 0;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc::result_out_of_range)
    throw OverflowException("Value was either too large or too small for a Double.");
  if (error != std::errc() || end != ascii.data() + ascii.size()) ThrowFormat();
  return value;
}

}  // namespace torvi::ocr
