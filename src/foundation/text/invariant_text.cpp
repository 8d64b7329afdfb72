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

}  // namespace torvi::text
