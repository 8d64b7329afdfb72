#pragma once
// The field forms of EMF and EMF+ records turned into the drawing model's values:
// float points and rectangles, colours, transforms, point arrays and strings. All
// little-endian; reads are bounded by the end of the reader's data, and every array
// reader checks that its elements fit in the bytes that remain before allocating.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/pen.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/gdi/field_forms.h"

namespace torvi::metafile {

class EmfFieldReader {
 public:
  // Counts below 0 are an OverflowException before anything is read.
  static std::vector<std::int32_t> ReadInt32Array(ByteReader& reader, std::int32_t count);
  // Each value sign-extended.
  static std::vector<std::int32_t> ReadInt16Array(ByteReader& reader, std::int32_t count);
  static std::vector<float> ReadFloatArray(ByteReader& reader, std::int32_t count);
  // Byte values 0..255.
  static std::vector<std::int32_t> ReadByteArray(ByteReader& reader, std::int32_t count);

  // n UTF-16 LE units, or what remains of them at the end of the data (a trailing odd
  // byte decodes as U+FFFD); a negative n is an ArgumentOutOfRangeException.
  static std::u16string ReadUtf16String(ByteReader& reader, std::int32_t n);
  // n bytes, or what remains, each widened to one character (no code page).
  static std::u16string ReadAnsiString(ByteReader& reader, std::int32_t n);

  static Point ReadPointL(ByteReader& reader);
  static PointF ReadPointF(ByteReader& reader);
  static Size ReadSizeL(ByteReader& reader);
  // left, top, right, bottom -> normalised: min and max taken on the integers, the
  // extents computed in float.
  static RectangleF ReadRectL(ByteReader& reader);
  // x, y, width, height as read.
  static RectangleF ReadRectF(ByteReader& reader);
  // red, green, blue, reserved -> opaque.
  static imaging::ColorRef ReadRgbColor(ByteReader& reader);
  // blue, green, red, alpha.
  static imaging::ColorRef ReadBgraColor(ByteReader& reader);

  static std::vector<PointF> ReadPointFArray(ByteReader& reader, std::int32_t count);
  static std::vector<PointF> ReadPointLArray(ByteReader& reader, std::int32_t count);
  static std::vector<PointF> ReadPointSArray(ByteReader& reader, std::int32_t count);
  // Polygon count, total point count (not used), the polygons' point counts, then the
  // points of each polygon as 32-bit (L) or 16-bit (S) pairs.
  static std::vector<std::vector<PointF>> ReadPolyPointLArrays(ByteReader& reader);
  static std::vector<std::vector<PointF>> ReadPolyPointSArrays(ByteReader& reader);

  // eM11, eM12, eM21, eM22, eDx, eDy.
  static std::unique_ptr<imaging::Matrix2D> ReadXForm(ByteReader& reader);
  // xNum, xDenom, yNum, yDenom.
  static ExtentScale ReadExtentScale(ByteReader& reader);

  // Sets the start (isStart) or end cap value and anchor kind of an EMF+ LineCapType
  // and marks that anchor changed; an unknown type is an ArgumentOutOfRangeException.
  static void SetPenLineCap(imaging::Pen& pen, std::int32_t capType, bool isStart);
};

}  // namespace torvi::metafile
