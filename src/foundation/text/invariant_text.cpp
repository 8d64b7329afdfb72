/*
 * Implements the shared text steps that do not depend on a locale: case folding, True/False
 * parsing, decimal output and pattern run lengths. ParseTrueFalse trims first and then compares
 * through the ASCII folding.
 */
#include "foundation/text/invariant_text.h"

#include <unicode/uchar.h>

namespace torvi::text {

bool IsUnicodeWhite(char16_t c) { return u_isUWhiteSpace(c); }

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) c = AsciiLower(c);
  return lower;
}

bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::optional<bool> ParseTrueFalse(std::u16string_view text) {
  text = TrimBy(text, [](char16_t c) { return c == u'\0' || IsUnicodeWhite(c); });
  if (EqualsIgnoreAsciiCase(text, u"true")) return true;
  if (EqualsIgnoreAsciiCase(text, u"false")) return false;
  return std::nullopt;
}

void AppendDecimal(std::u16string& text, std::uint64_t value, std::size_t minDigits) {
  // The largest 64-bit value, 18446744073709551615, has exactly 20 digits.
  char16_t digits[20];
  std::size_t count = 0;
  // Digits come out lowest first and are appended in reverse below. The body runs once even for 0,
  // which gives "0"; 7 with minDigits 3 gives "007".
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t pad = count; pad < minDigits; ++pad) text += u'0';
  while (count > 0) text += digits[--count];
}

std::size_t RepeatCount(std::u16string_view pattern, std::size_t at) {
  // Starting at 1 means the unit at `at` is counted without being read.
  std::size_t length = 1;
  while (at + length < pattern.size() && pattern[at + length] == pattern[at]) ++length;
  return length;
}

}  // namespace torvi::text
