#pragma once
// The culture-free text steps that parsers in every layer share: which units count as
// digits and white space, trimming them, ASCII case folding and reading True/False.
// None of them depends on the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace torvi::text {

// The digits number texts are written with; other scripts' digits are not among them.
constexpr bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// 0..15 for 0-9, a-f and A-F; -1 for any other unit.
constexpr int HexDigitValue(char16_t c) {
  if (IsAsciiDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}
// Tab to carriage return and space: what number texts may carry at their ends.
constexpr bool IsNumberWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
// Unicode White_Space.
bool IsUnicodeWhite(char16_t c);

// The text without the units isTrimmed accepts at either end.
template <class Pred>
constexpr std::u16string_view TrimBy(std::u16string_view text, Pred isTrimmed) {
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  return text;
}
inline std::u16string_view TrimNumberWhite(std::u16string_view text) { return TrimBy(text, IsNumberWhite); }
inline std::u16string_view TrimUnicodeWhite(std::u16string_view text) { return TrimBy(text, IsUnicodeWhite); }

// A..Z become a..z; every other unit stays.
constexpr char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
std::u16string AsciiLower(std::u16string_view text);
// Equal once A..Z are folded to a..z in both.
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b);

// "True" or "False" in any ASCII letter case, with Unicode white space and U+0000 at
// either end allowed; none for anything else.
std::optional<bool> ParseTrueFalse(std::u16string_view text);

// Appends value in decimal digits, zero-padded to at least minDigits.
void AppendDecimal(std::u16string& text, std::uint64_t value, std::size_t minDigits = 1);

// How many times the character at `at` repeats from there: the width of a format
// pattern's field ("yyyy" is 4).
std::size_t RepeatCount(std::u16string_view pattern, std::size_t at);

}  // namespace torvi::text
