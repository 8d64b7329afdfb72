#pragma once
// hmtx and vmtx: per-glyph advance and side bearing. The first numberOfHMetrics
// (numOfLongVerMetrics) glyphs have a pair each; the glyphs after them share the last
// advance and have only a side bearing.

#include <cstdint>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"

namespace torvi::fonts {

struct LongMetric {
  std::int16_t advance = 0;      // advanceWidth / advanceHeight
  std::int16_t sideBearing = 0;  // lsb / tsb
};

class MetricsTable {
 public:
  const std::vector<LongMetric>& LongMetrics() const { return longMetrics_; }
  const std::vector<std::int16_t>& TrailingSideBearings() const { return trailing_; }

  // The advance in the low 16 bits and the side bearing in the high 16 bits. A glyph
  // outside both arrays is an IndexOutOfRangeException.
  std::int32_t GetMetric(std::int32_t glyphId) const;

 protected:
  // Reads longCount pairs and, when the glyph count is larger, the trailing bearings.
  void ReadMetrics(FontDataReader& reader, std::uint32_t longCount, std::uint32_t glyphCount);

  std::vector<LongMetric> longMetrics_;
  std::vector<std::int16_t> trailing_;
};

class HmtxTable final : public MetricsTable {
 public:
  // More long metrics than glyphs is an InvalidOperationException.
  static HmtxTable Read(FontDataReader& reader, std::uint32_t longMetricCount, std::uint32_t glyphCount);
};

class VmtxTable final : public MetricsTable {
 public:
  // More long metrics than glyphs leaves no trailing bearings.
  static VmtxTable Read(FontDataReader& reader, std::uint32_t longMetricCount, std::uint32_t glyphCount);
};

}  // namespace torvi::fonts
