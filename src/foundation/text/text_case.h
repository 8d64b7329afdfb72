#pragma once
// Case-insensitive comparison of UTF-16 text. ASCII units fold by themselves; any other
// unit is upper-cased and then lower-cased with the invariant culture's simple case
// mapping, so the result never depends on the process locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvi {

class TextCase {
 public:
  // Tab, line feed, carriage return and space.
  static bool IsBlankChar(char16_t c);

  // Compares the first n units of a and b (fewer when either is shorter); 0 when they
  // agree, else the difference of the first pair of folded units that differ.
  static std::int32_t CompareIgnoreCase(std::u16string_view a, std::u16string_view b, std::int32_t n);
  // prefix false: whole strings equal ignoring case; prefix true: b is a prefix of a.
  static bool EqualsIgnoreCase(const std::u16string* a, const std::u16string* b, bool prefix);
  static bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b, bool prefix);

  // The unit every unit that compares equal to c under CompareIgnoreCase maps to; the
  // ignore-case hashes are built from it.
  static char16_t FoldUnit(char16_t c);

  // Orders of possibly absent strings; an absent string sorts before any present one.
  struct IgnoreCaseComparer {
    std::int32_t operator()(const std::optional<std::u16string>& a, const std::optional<std::u16string>& b) const;
  };
  struct OrdinalComparer {
    std::int32_t operator()(const std::optional<std::u16string>& a, const std::optional<std::u16string>& b) const;
  };
};

}  // namespace torvi
