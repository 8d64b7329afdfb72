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

// The header of one WMF record: RecordSize (in 16-bit words, header included) and
// RecordFunction.
class WmfRecordHeader {
 public:
  static constexpr std::int64_t kHeaderSize = 6;

  explicit WmfRecordHeader(ByteReader& reader) : reader_(reader) {}

  // Reads the header at the reader's position. The size is computed in 64 bits, so a
  // RecordSize that would wrap in 32 stays as large (or as negative) as it says.
  void Read();

  std::int32_t Function() const { return function_; }
  // Where the record starts in the data.
  std::int64_t Start() const { return start_; }
  // The record's size in bytes; negative when RecordSize is.
  std::int64_t Size() const { return size_; }
  std::int64_t NextPosition() const { return nextPosition_; }
  // From the reader's position to the next record; negative when a handler has read
  // past its record.
  std::int64_t BytesLeft() const;
  // Whether the record holds at least its own header and ends within the data: a
  // record that does not can't be played, and nothing after it can be found.
  bool IsWithinData() const;

 private:
  ByteReader& reader_;
  std::int64_t start_ = 0;
  std::int64_t nextPosition_ = 0;
  std::int32_t function_ = 0;
  std::int64_t size_ = 0;
};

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
