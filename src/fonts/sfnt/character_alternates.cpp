/*
 * Builds tables of character codes with their alternatives and looks codes up in them. A rule
 * sorts its entries once, in the constructor; Find relies on that order, and AppendAlternates runs
 * Find over a caller's list. Each static function builds one rule on its first call and returns
 * that same object from then on.
 */
#include "fonts/sfnt/character_alternates.h"

#include <algorithm>

#include "fonts/sfnt/code_tables.h"
#include "foundation/errors.h"

namespace torvi::fonts {

CharacterAlternateRule::CharacterAlternateRule(std::vector<Entry> entries) : entries_(std::move(entries)) {
  // Sorting serves the binary search in Find and also brings equal codes side by side, so
  // comparing neighbours is enough to catch a repeated key.
  std::sort(entries_.begin(), entries_.end());
  auto sameKey = [](const Entry& a, const Entry& b) { return a.first == b.first; };
  if (std::adjacent_find(entries_.begin(), entries_.end(), sameKey) != entries_.end())
    throw ArgumentException("An item with the same key has already been added.", "entries");
}

std::optional<std::int32_t> CharacterAlternateRule::Find(std::int32_t code) const {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), code,
                             [](const Entry& e, std::int32_t c) { return e.first < c; });
  if (at == entries_.end() || at->first != code) return std::nullopt;
  return at->second;
}

void CharacterAlternateRule::AppendAlternates(std::vector<std::int32_t>& codes) const {
  // Fixing the count first keeps appended codes out of the loop: with the symbol-area rule {0x41}
  // becomes {0x41, 0xF041}, and 0xF041 is not mapped back. The loop goes by index because
  // push_back may move the storage.
  std::size_t count = codes.size();
  for (std::size_t i = 0; i < count; ++i)
    if (auto alternative = Find(codes[i])) codes.push_back(*alternative);
}

const CharacterAlternateRule& CharacterAlternateRule::Windows1252Alternates() {
  static const CharacterAlternateRule rule([] {
    std::vector<Entry> entries;
    const auto& c1 = CodeTables::Windows1252C1();
    // A zero marks a byte without a character and gets no entry.
    for (std::int32_t b = 0x80; b <= 0x9F; ++b)
      if (char16_t c = c1[static_cast<std::size_t>(b - 0x80)]) entries.emplace_back(c, b);
    return entries;
  }());
  return rule;
}

const CharacterAlternateRule& CharacterAlternateRule::Windows1255Alternates() {
  static const CharacterAlternateRule rule([] {
    std::vector<Entry> entries;
    const auto& high = CodeTables::Windows1255High();
    for (std::int32_t b = 0x80; b <= 0xFF; ++b) {
      char16_t c = high[static_cast<std::size_t>(b - 0x80)];
      // A character equal to its own byte needs no alternative. Alef, at byte 0xE0, gives U+05D0
      // to 0xE0.
      if (c != 0 && c != b) entries.emplace_back(c, b);
    }
    // Hebrew point holam haser for vav: not in the published table, but fonts made
    // for the code page put it at 0xCA.
    entries.emplace_back(0x05BA, 0xCA);
    return entries;
  }());
  return rule;
}

const CharacterAlternateRule& CharacterAlternateRule::SymbolAreaAlternates() {
  static const CharacterAlternateRule rule([] {
    std::vector<Entry> entries;
    for (std::int32_t c = 0x20; c <= 0xFF; ++c) {
      // The two ranges do not meet, so no key is entered twice.
      entries.emplace_back(c, 0xF000 + c);
      entries.emplace_back(0xF000 + c, c);
    }
    return entries;
  }());
  return rule;
}

const CharacterAlternateRule& CharacterAlternateRule::SpaceAlternates() {
  static const CharacterAlternateRule rule([] {
    std::vector<Entry> entries;
    for (std::int32_t c = 0x2000; c <= 0x200A; ++c) entries.emplace_back(c, 0x0020);
    return entries;
  }());
  return rule;
}

const CharacterAlternateRule& CharacterAlternateRule::NonWindowsAlternates() {
  static const CharacterAlternateRule rule({
      {0xF0B7, 0x2022},  // the symbol-area bullet of Windows documents
      {0x0000, 0x0020},  // NUL draws as a space
      {0x22C3, 0x222A},  // n-ary union to union
      {0x22C5, 0x2219},  // dot operator to bullet operator
  });
  return rule;
}

}  // namespace torvi::fonts
