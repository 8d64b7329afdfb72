#pragma once
// hhea and vhea: one layout for the horizontal and the vertical metrics header. The
// fields carry hhea's names; vhea's counterparts are noted beside them.

#include <array>
#include <cstdint>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/sfnt_table.h"

namespace torvi::fonts {

class MetricsHeaderTable : public SfntTable {
 public:
  std::uint32_t version = 0;             // hhea: Fixed integer part x 65536; vhea: raw
  std::int16_t ascender = 0;             // vertTypoAscender
  std::int16_t descender = 0;            // vertTypoDescender
  std::int16_t lineGap = 0;              // vertTypoLineGap
  std::uint16_t advanceWidthMax = 0;     // advanceHeightMax
  std::int16_t minLeftSideBearing = 0;   // minTopSideBearing
  std::int16_t minRightSideBearing = 0;  // minBottomSideBearing
  std::int16_t xMaxExtent = 0;           // yMaxExtent
  std::int16_t caretSlopeRise = 0;       // with caretSlopeRun: the caret's slope
  std::int16_t caretSlopeRun = 0;
  std::int16_t caretOffset = 0;            // shift of the caret for slanted glyphs
  std::array<std::int16_t, 4> reserved{};  // zero
  std::int16_t metricDataFormat = 0;       // 0
  std::uint16_t numberOfHMetrics = 0;      // numOfLongVerMetrics: long entries in hmtx / vmtx

  void Write(FontDataWriter& writer) const override;

 protected:
  // Reads everything after the version.
  void ReadFields(FontDataReader& reader);
};

class HheaTable final : public MetricsHeaderTable {
 public:
  static HheaTable Read(FontDataReader& reader);
};

class VheaTable final : public MetricsHeaderTable {
 public:
  static VheaTable Read(FontDataReader& reader);
};

}  // namespace torvi::fonts
