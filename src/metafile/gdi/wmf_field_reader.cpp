#include "metafile/gdi/wmf_field_reader.h"

#include "foundation/errors.h"

namespace torvi::metafile {

std::vector<std::int32_t> WmfFieldReader::ReadInt16Array(ByteReader& reader, std::int32_t n) {
  CheckArrayCount(reader, n, 2);
  std::vector<std::int32_t> values(static_cast<std::size_t>(n));
  for (auto& v : values) v = reader.I16LE();
  return values;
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

std::vector<PointF> WmfFieldReader::ReadPoints(ByteReader& reader, std::int32_t n) {
  CheckArrayCount(reader, n, 4);
  std::vector<PointF> points(static_cast<std::size_t>(n));
  for (auto& p : points) {
    p.x = reader.I16LE();
    p.y = reader.I16LE();
  }
  return points;
}

std::vector<std::vector<PointF>> WmfFieldReader::ReadPolyPolygon(ByteReader& reader) {
  const std::uint16_t polygonCount = reader.U16LE();
  const std::vector<std::int32_t> pointCounts = ReadInt16Array(reader, polygonCount);
  CheckPolygonCounts(reader, pointCounts, 4);
  std::vector<std::vector<PointF>> polygons;
  polygons.reserve(pointCounts.size());
  for (std::int32_t count : pointCounts) polygons.push_back(ReadPoints(reader, count));
  return polygons;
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
