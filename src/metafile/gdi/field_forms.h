#pragma once
// The field forms both formats store alike: the COLORREF colour, the four numbers of
// the extent scaling records (in each format's own order, read by its field reader),
// 16-bit x, y points, and the count checks and array reads every array reader makes.

#include <cstdint>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"

namespace torvi::metafile {

// The four numbers of the window and viewport scaling records.
struct ExtentScale {
  std::int32_t yDenom = 1;
  std::int32_t yNum = 1;
  std::int32_t xDenom = 1;
  std::int32_t xNum = 1;

  // (xNum * cx / xDenom, yNum * cy / yDenom) in float; a zero denominator is an
  // InvalidOperationException.
  SizeF Apply(SizeF size) const;
  // Whether Apply can be used: neither denominator is zero.
  bool HasDenominators() const { return xDenom != 0 && yDenom != 0; }
};

// red, green, blue, reserved -> opaque colour; the reserved byte is dropped.
imaging::ColorRef ReadColorRef(ByteReader& reader);

// Fails with an OverflowException for a negative count, and with an
// EndOfStreamException when count elements of elementSize bytes can't be in what
// remains: the one check every array reader makes before allocating.
void CheckArrayCount(const ByteReader& reader, std::int64_t count, std::uint64_t elementSize);
// The same check for the polygons of a poly-polygon together: every point count must
// be 0 or more (else OverflowException) and all their points must fit in what remains.
void CheckPolygonCounts(const ByteReader& reader, const std::vector<std::int32_t>& pointCounts,
                        std::uint64_t pointSize);

// count elements of elementSize bytes, each read by readOne, after CheckArrayCount.
template <class Element, class ReadOne>
std::vector<Element> ReadCheckedArray(ByteReader& reader, std::int64_t count, std::uint64_t elementSize,
                                      ReadOne readOne) {
  CheckArrayCount(reader, count, elementSize);
  std::vector<Element> values(static_cast<std::size_t>(count));
  for (auto& v : values) v = readOne(reader);
  return values;
}

// x, y as signed 16-bit values.
inline PointF ReadPointS(ByteReader& reader) {
  const std::int16_t x = reader.I16LE();
  const std::int16_t y = reader.I16LE();
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The polygons of a poly-polygon whose point counts have been read: all the counts are
// checked together before any polygon is allocated, so a short record can't ask for
// gigabytes.
template <class ReadOne>
std::vector<std::vector<PointF>> ReadPolygons(ByteReader& reader, const std::vector<std::int32_t>& pointCounts,
                                              std::uint64_t pointSize, ReadOne readOne) {
  CheckPolygonCounts(reader, pointCounts, pointSize);
  std::vector<std::vector<PointF>> polygons;
  polygons.reserve(pointCounts.size());
  for (std::int32_t count : pointCounts)
    polygons.push_back(ReadCheckedArray<PointF>(reader, count, pointSize, readOne));
  return polygons;
}

}  // namespace torvi::metafile
