#pragma once
// A map from character code to glyph id kept in ascending code order, stored flat:
// a font's cmap is filled in ascending order almost always, so entering is an append,
// and a full-repertoire font's million codes cost 8 bytes each.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace torvi::fonts {

class CodeMap {
 public:
  using Entry = std::pair<std::int32_t, std::int32_t>;  // code, glyph id

  // Enters or replaces the glyph of a code.
  void Set(std::int32_t code, std::int32_t glyphId);
  std::optional<std::int32_t> Find(std::int32_t code) const;
  bool Contains(std::int32_t code) const { return Find(code).has_value(); }

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Entries that are already ascending and unique; the caller vouches for the order.
  static CodeMap FromSortedEntries(std::vector<Entry> entries);

  bool operator==(const CodeMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

// The entries below U+10000.
CodeMap RestrictToBmp(const CodeMap& map);

}  // namespace torvi::fonts
