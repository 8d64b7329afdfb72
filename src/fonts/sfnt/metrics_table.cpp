/*
 * Reads the glyph metrics of hmtx and vmtx into two arrays and answers lookups by glyph id from
 * them. Both Read functions fill a fresh table through ReadMetrics and differ in that hmtx rejects
 * more long metrics than glyphs. GetMetric then treats the arrays as one sequence, the pairs first
 * and the bare side bearings after them.
 */
#include "fonts/sfnt/metrics_table.h"

namespace torvi::fonts {

namespace {

std::int32_t Pack(std::int16_t advance, std::int16_t sideBearing) {
  // Both values pass through uint16 first, since sign extension of a negative advance would
  // overwrite the side bearing: advance -1 and bearing 2 give 0x0002FFFF.
  auto packed =
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(sideBearing)) << 16) | static_cast<std::uint16_t>(advance);
  return static_cast<std::int32_t>(packed);
}

}  // namespace

std::int32_t MetricsTable::GetMetric(std::int32_t glyphId) const {
  if (glyphId >= 0) {
    auto g = static_cast<std::size_t>(glyphId);
    if (g < longMetrics_.size()) return Pack(longMetrics_[g].advance, longMetrics_[g].sideBearing);
    // With 3 pairs, glyph 5 takes trailing bearing 2 and the advance of the last pair.
    std::size_t trailingIndex = g - longMetrics_.size();
    if (!longMetrics_.empty() && trailingIndex < trailing_.size())
      return Pack(longMetrics_.back().advance, trailing_[trailingIndex]);
  }
  throw IndexOutOfRangeException("The glyph has no metrics.");
}

void MetricsTable::ReadMetrics(FontDataReader& reader, std::uint32_t longCount, std::uint32_t glyphCount) {
  const std::span<const std::uint8_t> pairs = reader.ReadArrayBytes(longCount, 4);
  longMetrics_.resize(longCount);
  for (std::size_t g = 0; g < longMetrics_.size(); ++g)
    longMetrics_[g] = {static_cast<std::int16_t>(FontDataReader::U16At(pairs, 4 * g)),
                       static_cast<std::int16_t>(FontDataReader::U16At(pairs, 4 * g + 2))};
  // Returning here also keeps the unsigned subtraction below from wrapping.
  if (glyphCount <= longCount) return;
  reader.ReadBigEndianArray(glyphCount - longCount, trailing_);
}

HmtxTable HmtxTable::Read(FontDataReader& reader, std::uint32_t longMetricCount, std::uint32_t glyphCount) {
  if (glyphCount < longMetricCount)
    throw InvalidOperationException("The hmtx table has more metrics than the font has glyphs.");
  HmtxTable t;
  t.ReadMetrics(reader, longMetricCount, glyphCount);
  return t;
}

VmtxTable VmtxTable::Read(FontDataReader& reader, std::uint32_t longMetricCount, std::uint32_t glyphCount) {
  VmtxTable t;
  t.ReadMetrics(reader, longMetricCount, glyphCount);
  return t;
}

}  // namespace torvi::fonts
