/*
 * Turns the 16-bit words of WMF records into points, sizes, rectangles and arrays. The caller's
 * reader moves on as fields are read, so the order of the statements is the field order of the
 * record and can't be rearranged. Reading into locals first keeps that order apart from the order
 * the result takes.
 */
#include "metafile/gdi/wmf_field_reader.h"

#include "foundation/errors.h"

namespace torvi::metafile {

std::vector<std::int32_t> WmfFieldReader::ReadInt16Array(ByteReader& reader, std::int32_t n) {
  return ReadCheckedArray<std::int32_t>(reader, n, 2, [](ByteReader& r) { return std::int32_t{r.I16LE()}; });
}

PointF WmfFieldReader::ReadPoint(ByteReader& reader) {
  const float y = reader.I16LE();
  const float x = reader.I16LE();
  return {x, y};
}

SizeF WmfFieldReader::ReadSize(ByteReader& reader) {
  const float cy = reader.I16LE();
  const float cx = reader.I16LE();
  return {cx, cy};
}

RectangleF WmfFieldReader::ReadRectLtrb(ByteReader& reader) {
  const std::int32_t left = reader.I16LE();
  const std::int32_t top = reader.I16LE();
  const std::int32_t right = reader.I16LE();
  const std::int32_t bottom = reader.I16LE();
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
          static_cast<float>(bottom - top)};
}

// The words 50, 80, 10, 20 give left 20, top 10, width 80 - 20 = 60 and height 50 - 10 = 40. The
// differences are taken in 32 bits, as that of two 16-bit values can reach 65535.
RectangleF WmfFieldReader::ReadRect(ByteReader& reader) {
  const std::int32_t bottom = reader.I16LE();
  const std::int32_t right = reader.I16LE();
  const std::int32_t top = reader.I16LE();
  const std::int32_t left = reader.I16LE();
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
          static_cast<float>(bottom - top)};
}

RectangleF WmfFieldReader::ReadBlitRect(ByteReader& reader) {
  const float height = reader.I16LE();
  const float width = reader.I16LE();
  const float y = reader.I16LE();
  const float x = reader.I16LE();
  return {x, y, width, height};
}

imaging::ColorRef WmfFieldReader::ReadColorRef(ByteReader& reader) { return metafile::ReadColorRef(reader); }

// Here x comes before y, unlike ReadPoint. One point takes 4 bytes.
std::vector<PointF> WmfFieldReader::ReadPoints(ByteReader& reader, std::int32_t n) {
  return ReadCheckedArray<PointF>(reader, n, 4, ReadPointS);
}

// The point counts of all polygons are read before the first polygon's points.
std::vector<std::vector<PointF>> WmfFieldReader::ReadPolyPolygon(ByteReader& reader) {
  const std::uint16_t polygonCount = reader.U16LE();
  return ReadPolygons(reader, ReadInt16Array(reader, polygonCount), 4, ReadPointS);
}

ExtentScale WmfFieldReader::ReadExtentScale(ByteReader& reader) {
  ExtentScale s;
  s.yDenom = reader.I16LE();
  s.yNum = reader.I16LE();
  s.xDenom = reader.I16LE();
  s.xNum = reader.I16LE();
  return s;
}

}  // namespace torvi::metafile
