#pragma once
// head: global font information.

#include <cstdint>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/sfnt_table.h"

namespace torvi::fonts {

class HeadTable final : public SfntTable {
 public:
  static constexpr std::uint32_t kMagicNumber = 0x5F0F3CF5;
  // The em sizes the format allows; anything else (0 above all) would later be
  // divided by.
  static constexpr std::uint16_t kMinUnitsPerEm = 16;
  static constexpr std::uint16_t kMaxUnitsPerEm = 16384;

  std::int32_t version = 0;              // Fixed, integer part x 65536; must be 1.0
  std::uint32_t fontRevision = 0;        // Fixed, set by the font maker
  std::uint32_t checkSumAdjustment = 0;  // makes the whole file sum to 0xB1B0AFBA
  std::uint32_t magicNumber = 0;         // kMagicNumber
  std::uint16_t flags = 0;
  std::uint16_t unitsPerEm = 0;  // design units per em
  std::int64_t created = 0;      // seconds since 1904-01-01
  std::int64_t modified = 0;
  std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // bounding box of all glyphs
  std::uint16_t macStyle = 0;                           // bit 0 bold, 1 italic, 2 underline, ...
  std::uint16_t lowestRecPPEM = 0;                      // smallest readable size in pixels
  std::int16_t fontDirectionHint = 0;
  std::int16_t indexToLocFormat = 0;  // 0: 16-bit loca offsets, 1: 32-bit
  std::int16_t glyphDataFormat = 0;

  static HeadTable Read(FontDataReader& reader);
  void Write(FontDataWriter& writer) const override;

  // The bold, italic and underline bits of macStyle.
  int StyleBits() const { return macStyle & 7; }
};

}  // namespace torvi::fonts
