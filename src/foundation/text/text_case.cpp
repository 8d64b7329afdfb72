/*
 * Compares UTF-16 text unit by unit, with or without regard to case. CompareIgnoreCase does the
 * folding work; the EqualsIgnoreCase overloads and IgnoreCaseComparer add the length and absence
 * rules around it. OrdinalComparer uses the raw unit values.
 */
#include "foundation/text/text_case.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace torvi {

namespace {

char16_t SimpleUpper(char16_t c) {
  const UChar32 mapped = u_toupper(c);
  // A mapping that does not fit in one unit is dropped and the unit stays. Surrogates have no case
  // mapping, so letters above U+FFFF match only exactly.
  return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}
char16_t SimpleLower(char16_t c) {
  const UChar32 mapped = u_tolower(c);
  return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

bool TextCase::IsBlankChar(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

// Must take the same upper-then-lower steps as CompareIgnoreCase, or strings that compare equal
// could hash differently.
char16_t TextCase::FoldUnit(char16_t c) {
  // For ASCII the two folds agree: lower(upper(c)) equals c lowered.
  return SimpleLower(SimpleUpper(c));
}

std::int32_t TextCase::CompareIgnoreCase(std::u16string_view a, std::u16string_view b, std::int32_t n) {
  if (n <= 0) return 0;
  // Running out of text is not a difference: "ab" against "abc" with n = 3 gives 0, so callers
  // must check lengths themselves.
  const std::size_t limit = std::min({static_cast<std::size_t>(n), a.size(), b.size()});
  for (std::size_t i = 0; i < limit; ++i) {
    char16_t ca = a[i];
    char16_t cb = b[i];
    if (ca == cb) continue;
    if (ca >= 128 || cb >= 128) {
      // Both steps are needed. The Kelvin sign U+212A has no upper-case mapping but lowers to 'k',
      // so it equals 'K' and 'k' only after the second step.
      ca = SimpleUpper(ca);
      cb = SimpleUpper(cb);
      if (ca == cb) continue;
      ca = SimpleLower(ca);
      cb = SimpleLower(cb);
      if (ca != cb) return std::int32_t{ca} - std::int32_t{cb};
      continue;
    }
    // An ASCII pair is ordered by its upper-case units, so '_' (0x5F) sorts after 'a', which
    // counts as 0x41.
    ca = AsciiUpper(ca);
    cb = AsciiUpper(cb);
    if (ca != cb) return std::int32_t{ca} - std::int32_t{cb};
  }
  return 0;
}

bool TextCase::EqualsIgnoreCase(std::u16string_view a, std::u16string_view b, bool prefix) {
  if (prefix ? a.size() < b.size() : a.size() != b.size()) return false;
  return CompareIgnoreCase(a, b, static_cast<std::int32_t>(std::min<std::size_t>(b.size(), INT32_MAX))) == 0;
}

bool TextCase::EqualsIgnoreCase(const std::u16string* a, const std::u16string* b, bool prefix) {
  // Two null pointers are equal; a null and an empty string are not.
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return EqualsIgnoreCase(std::u16string_view(*a), std::u16string_view(*b), prefix);
}

std::int32_t TextCase::IgnoreCaseComparer::operator()(const std::optional<std::u16string>& a,
                                                      const std::optional<std::u16string>& b) const {
  if (&a == &b) return 0;
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  // Length decides only when the shared part agrees, so "ab" sorts before "ABC".
  const std::size_t shorter = std::min(a->size(), b->size());
  const std::int32_t result =
      CompareIgnoreCase(*a, *b, static_cast<std::int32_t>(std::min<std::size_t>(shorter, INT32_MAX)));
  if (result != 0) return result;
  return a->size() == b->size() ? 0 : (a->size() < b->size() ? -1 : 1);
}

std::int32_t TextCase::OrdinalComparer::operator()(const std::optional<std::u16string>& a,
                                                   const std::optional<std::u16string>& b) const {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  // The order is by unit, not code point: a surrogate pair sorts before U+E000.
  const int result = a->compare(*b);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

}  // namespace torvi
