/*
 * Checks array and polygon counts against the data left, so a bad count fails before memory is set
 * aside, and holds the extent scaling and colour read.
 */
#include "metafile/gdi/field_forms.h"

#include "foundation/errors.h"

namespace torvi::metafile {

void CheckArrayCount(const ByteReader& reader, std::int64_t count, std::uint64_t elementSize) {
  if (count < 0) throw OverflowException("Arithmetic operation resulted in an overflow: negative array size.");
  reader.RequireElements(static_cast<std::uint64_t>(count), elementSize);
}

void CheckPolygonCounts(const ByteReader& reader, const std::vector<std::int32_t>& pointCounts,
                        std::uint64_t pointSize) {
  // Summed in 64 bits so large counts can't wrap: two counts of 2147483647 give 4294967294, not
  // -2.
  std::int64_t totalPoints = 0;
  for (std::int32_t count : pointCounts) {
    if (count < 0) throw OverflowException("Arithmetic operation resulted in an overflow: negative point count.");
    totalPoints += count;
  }
  CheckArrayCount(reader, totalPoints, pointSize);
}

SizeF ExtentScale::Apply(SizeF size) const {
  if (yDenom == 0 || xDenom == 0) throw InvalidOperationException("An extent scale has a zero denominator.");
  // Float before multiplying, so 1/3 isn't cut to 0: width 300 gives 100.
  return {static_cast<float>(xNum) * size.width / static_cast<float>(xDenom),
          static_cast<float>(yNum) * size.height / static_cast<float>(yDenom)};
}

imaging::ColorRef ReadColorRef(ByteReader& reader) {
  reader.Require(4);
  const std::uint32_t red = reader.U8();
  const std::uint32_t green = reader.U8();
  const std::uint32_t blue = reader.U8();
  reader.U8();  // reserved
  // Bytes 11 22 33 00 (hex) give 0xFF112233.
  return imaging::ArgbColor::Make(0xFF000000u | (red << 16) | (green << 8) | blue);
}

}  // namespace torvi::metafile
