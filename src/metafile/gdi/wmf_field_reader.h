#pragma once
// The field forms of WMF records: little-endian 16-bit words, coordinates as signed
// 16-bit integers, points stored y before x, rectangles in several field orders. The
// readers turn them into the float geometry of the drawing model; none validates
// coordinates, so negative widths and heights pass through.
//
// Every read is bounded by the end of the reader's data (an EndOfStreamException), and
// every array reader checks that its count of elements fits in the bytes that remain
// before it allocates anything.

#include <cstdint>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "metafile/gdi/field_forms.h"

namespace torvi::metafile {

class WmfFieldReader {
 public:
  // n signed 16-bit values; a negative n is an OverflowException.
  static std::vector<std::int32_t> ReadInt16Array(ByteReader& reader, std::int32_t n);
  // y, x.
  static PointF ReadPoint(ByteReader& reader);
  // cy, cx.
  static SizeF ReadSize(ByteReader& reader);
  // left, top, right, bottom -> (left, top, right - left, bottom - top).
  static RectangleF ReadRectLtrb(ByteReader& reader);
  // bottom, right, top, left -> (left, top, right - left, bottom - top).
  static RectangleF ReadRect(ByteReader& reader);
  // height, width, y, x -> (x, y, width, height).
  static RectangleF ReadBlitRect(ByteReader& reader);
  // red, green, blue, reserved -> opaque colour; the reserved byte is dropped.
  static imaging::ColorRef ReadColorRef(ByteReader& reader);
  // n times x, y; a negative n is an OverflowException.
  static std::vector<PointF> ReadPoints(ByteReader& reader, std::int32_t n);
  // Polygon count (unsigned 16-bit), the point counts (signed 16-bit), then each
  // polygon's points as ReadPoints reads them.
  static std::vector<std::vector<PointF>> ReadPolyPolygon(ByteReader& reader);
  // yDenom, yNum, xDenom, xNum.
  static ExtentScale ReadExtentScale(ByteReader& reader);
};

}  // namespace torvi::metafile
