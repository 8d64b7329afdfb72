#pragma once
// hdmx: advance widths in whole pixels at a few sizes, for hinted TrueType fonts.

#include <cstdint>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/sfnt_table.h"

namespace torvi::fonts {

struct HdmxRecord {
  std::uint8_t pixelSize = 0;        // pixels per em
  std::uint8_t maxWidth = 0;         // widest advance at that size
  std::vector<std::uint8_t> widths;  // one advance per glyph, pixels
};

class HdmxTable final : public SfntTable {
 public:
  std::uint16_t version = 0;
  std::int32_t sizeDeviceRecord = 0;  // bytes per record, padding included
  std::uint32_t glyphCount = 0;       // the maxp glyph count the table was read with
  std::vector<HdmxRecord> records;

  static HdmxTable Read(FontDataReader& reader, std::uint32_t glyphCount);
  void Write(FontDataWriter& writer) const override;
};

}  // namespace torvi::fonts
