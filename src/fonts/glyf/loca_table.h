#pragma once
// loca: where each glyph's data starts in glyf, one entry more than there are glyphs.
// The short format stores offset / 2 as 16 bits, so it holds even offsets up to
// 0x1FFFE; the long format stores offsets as 32 bits.

#include <cstdint>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

class LocaTable {
 public:
  static constexpr std::uint32_t kMaxShortOffset = 0x1FFFE;

  std::vector<std::uint32_t> offsets;  // real byte offsets into glyf
  bool shortFormat = false;

  // length / 2 entries read as uint16 and doubled (short), or length / 4 uint32s.
  static LocaTable Read(FontDataReader& reader, std::uint32_t tableLength, bool shortFormat);
  // An offset the short format cannot hold (odd, or past kMaxShortOffset) is an
  // InvalidOperationException.
  void Write(FontDataWriter& writer) const;

  // Whether the short format can hold every offset.
  bool FitsShortFormat() const;
  // Entries - 1, or 0 without entries.
  std::int32_t GlyphCount() const;
};

}  // namespace torvi::fonts
