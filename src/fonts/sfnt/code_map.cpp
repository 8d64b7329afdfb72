/*
 * Keeps code-to-glyph pairs in one vector sorted by code, so a lookup is a binary search. Set and
 * Find depend on that order, and FromSortedEntries takes it on trust without checking.
 */
#include "fonts/sfnt/code_map.h"

#include <algorithm>

namespace torvi::fonts {

void CodeMap::Set(std::int32_t code, std::int32_t glyphId) {
  // Strictly less, so a repeat of the last code goes on to the search and replaces its glyph
  // instead of adding a second entry.
  if (entries_.empty() || entries_.back().first < code) {
    entries_.emplace_back(code, glyphId);
    return;
  }
  auto at = std::lower_bound(entries_.begin(), entries_.end(), code,
                             [](const Entry& e, std::int32_t c) { return e.first < c; });
  if (at != entries_.end() && at->first == code)
    at->second = glyphId;
  else
    entries_.insert(at, {code, glyphId});
}

std::optional<std::int32_t> CodeMap::Find(std::int32_t code) const {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), code,
                             [](const Entry& e, std::int32_t c) { return e.first < c; });
  if (at == entries_.end() || at->first != code) return std::nullopt;
  return at->second;
}

CodeMap CodeMap::FromSortedEntries(std::vector<Entry> entries) {
  CodeMap map;
  map.entries_ = std::move(entries);
  return map;
}

CodeMap RestrictToBmp(const CodeMap& map) {
  std::vector<CodeMap::Entry> entries;
  for (const auto& entry : map) {
    // The order puts every later entry at or above 0x10000 too, and the copied prefix stays
    // sorted.
    if (entry.first >= 0x10000) break;
    entries.push_back(entry);
  }
  return CodeMap::FromSortedEntries(std::move(entries));
}

}  // namespace torvi::fonts
