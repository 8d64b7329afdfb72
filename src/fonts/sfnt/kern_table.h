#pragma once
// kern: the pair kerning of format-0 horizontal subtables.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "fonts/sfnt/font_data_reader.h"

namespace torvi::fonts {

struct KerningPairKey {
  std::int32_t left = 0;   // glyph id
  std::int32_t right = 0;  // glyph id

  bool operator==(const KerningPairKey&) const = default;
  std::uint32_t Hash() const { return (static_cast<std::uint32_t>(right) * 397u) ^ static_cast<std::uint32_t>(left); }
};

struct KerningPairKeyHash {
  std::size_t operator()(const KerningPairKey& key) const { return key.Hash(); }
};

class KernPairs {
 public:
  using Map = std::unordered_map<KerningPairKey, std::int32_t, KerningPairKeyHash>;

  // Reads the pairs of every horizontal format-0 subtable that is neither a minimum
  // nor a cross-stream table.
  static KernPairs Read(FontDataReader& reader);

  const Map& Pairs() const { return pairs_; }
  // The kerning of a glyph pair in design units; 0 for a pair not listed.
  std::int32_t Get(std::int32_t left, std::int32_t right) const;
  void Set(std::int32_t left, std::int32_t right, std::int32_t value) { pairs_[{left, right}] = value; }

 private:
  Map pairs_;
};

}  // namespace torvi::fonts
