/*
 * Reads the field types of EMF and EMF+ records, leaving the reader just after what was taken.
 * Arrays go through ReadCheckedArray with a count and the byte size of one element, and that size
 * must match what the element's reader consumes. Strings are more lenient: a count that runs past
 * the data is cut to what remains. Integer points and rectangles are widened to float, so later
 * geometry has one type to deal with. The last method applies a line cap value to a pen and reads
 * nothing.
 */
#include "metafile/gdi/emf_field_reader.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "foundation/util/bit_util.h"

namespace torvi::metafile {

namespace {

// A float holds integers exactly up to 2^24; beyond that a coordinate is rounded, as 16777217
// becomes 16777216.
PointF ReadPointLAsFloat(ByteReader& reader) {
  const std::int32_t x = reader.I32LE();
  const std::int32_t y = reader.I32LE();
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The layout is the polygon count, the total, the points per polygon, then the points of the
// polygons in turn. The counts are read as an argument, so the reader stands at the first point
// when ReadPolygons starts. Counts of 3 and 4 mean seven points follow.
template <class ReadOne>
std::vector<std::vector<PointF>> ReadPolyPoints(ByteReader& reader, std::uint64_t pointSize, ReadOne readOne) {
  const std::int32_t polygonCount = reader.I32LE();
  reader.I32LE();  // total point count, recomputed from the polygons
  return ReadPolygons(reader, EmfFieldReader::ReadInt32Array(reader, polygonCount), pointSize, readOne);
}

// What remains of n elements of elementSize bytes at the end of the data.
std::uint64_t AvailableBytes(const ByteReader& reader, std::int32_t n, std::uint64_t elementSize) {
  // A negative count must stop here, since the cast below would make it huge. The product is made
  // in 64 bits and cannot wrap for the element sizes 1 and 2 used here.
  if (n < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "count");
  return std::min<std::uint64_t>(static_cast<std::uint64_t>(n) * elementSize, reader.Remaining());
}

}  // namespace

std::vector<std::int32_t> EmfFieldReader::ReadInt32Array(ByteReader& reader, std::int32_t count) {
  return ReadCheckedArray<std::int32_t>(reader, count, 4, [](ByteReader& r) { return r.I32LE(); });
}

// Returns 32-bit values like ReadInt32Array, so callers can treat both alike. The sign is kept:
// the bytes FF FF give -1.
std::vector<std::int32_t> EmfFieldReader::ReadInt16Array(ByteReader& reader, std::int32_t count) {
  return ReadCheckedArray<std::int32_t>(reader, count, 2, [](ByteReader& r) { return std::int32_t{r.I16LE()}; });
}

std::vector<float> EmfFieldReader::ReadFloatArray(ByteReader& reader, std::int32_t count) {
  return ReadCheckedArray<float>(reader, count, 4, [](ByteReader& r) { return r.F32LE(); });
}

// Bytes are unsigned here, so the values run from 0 to 255.
std::vector<std::int32_t> EmfFieldReader::ReadByteArray(ByteReader& reader, std::int32_t count) {
  return ReadCheckedArray<std::int32_t>(reader, count, 1, [](ByteReader& r) { return std::int32_t{r.U8()}; });
}

// Here n counts UTF-16 units, not bytes. With n = 10 and 13 bytes left, 13 bytes are read: six
// whole units and one odd byte, which becomes a seventh unit, U+FFFD.
std::u16string EmfFieldReader::ReadUtf16String(ByteReader& reader, std::int32_t n) {
  const auto bytes = reader.ReadBytes(AvailableBytes(reader, n, 2));
  std::u16string units;
  // The extra one is room for the mark that stands for an odd last byte.
  units.reserve(bytes.size() / 2 + 1);
  // The bound i + 1 keeps the high byte inside the data and leaves an odd last byte out.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  // Unpaired surrogates are not text; they decode as U+FFFD like a cut-off unit.
  text::ReplaceLoneSurrogates(units);
  if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');
  return units;
}

// Each byte becomes the code unit of the same value, so E9 gives U+00E9. No code page is applied,
// and the result has as many units as bytes read.
std::u16string EmfFieldReader::ReadAnsiString(ByteReader& reader, std::int32_t n) {
  const auto bytes = reader.ReadBytes(AvailableBytes(reader, n, 1));
  return std::u16string(bytes.begin(), bytes.end());
}

Point EmfFieldReader::ReadPointL(ByteReader& reader) {
  Point p;
  p.x = reader.I32LE();
  p.y = reader.I32LE();
  return p;
}

PointF EmfFieldReader::ReadPointF(ByteReader& reader) {
  PointF p;
  p.x = reader.F32LE();
  p.y = reader.F32LE();
  return p;
}

Size EmfFieldReader::ReadSizeL(ByteReader& reader) {
  Size s;
  s.width = reader.I32LE();
  s.height = reader.I32LE();
  return s;
}

// The record holds edges and may hold them in either order. Left 30 and right 10 give x = 10 and
// width 20, so width and height are never negative.
RectangleF EmfFieldReader::ReadRectL(ByteReader& reader) {
  const std::int32_t left = reader.I32LE();
  const std::int32_t top = reader.I32LE();
  const std::int32_t right = reader.I32LE();
  const std::int32_t bottom = reader.I32LE();
  const float x0 = static_cast<float>(std::min(left, right));
  const float y0 = static_cast<float>(std::min(top, bottom));
  // The subtraction is done on floats because the distance between two 32-bit edges can be too
  // large for a 32-bit integer.
  return {x0, y0, static_cast<float>(std::max(left, right)) - x0, static_cast<float>(std::max(top, bottom)) - y0};
}

// Unlike ReadRectL, the last two values are a width and a height, not edges, and a negative one is
// kept as it is.
RectangleF EmfFieldReader::ReadRectF(ByteReader& reader) {
  RectangleF r;
  r.x = reader.F32LE();
  r.y = reader.F32LE();
  r.width = reader.F32LE();
  r.height = reader.F32LE();
  return r;
}

// The same COLORREF form as in WMF records.
imaging::ColorRef EmfFieldReader::ReadRgbColor(ByteReader& reader) { return ReadColorRef(reader); }

imaging::ColorRef EmfFieldReader::ReadBgraColor(ByteReader& reader) {
  // Checked up front, so a cut-off colour throws before any of its bytes is consumed.
  reader.Require(4);
  const std::uint32_t blue = ClampToByte(reader.U8());
  const std::uint32_t green = ClampToByte(reader.U8());
  const std::uint32_t red = ClampToByte(reader.U8());
  const std::uint32_t alpha = ClampToByte(reader.U8());
  // Blue comes first in the data and lowest in the value: the bytes 10 20 30 FF become FF302010.
  return imaging::ArgbColor::Make((alpha << 24) | (red << 16) | (green << 8) | blue);
}

std::vector<PointF> EmfFieldReader::ReadPointFArray(ByteReader& reader, std::int32_t count) {
  return ReadCheckedArray<PointF>(reader, count, 8, ReadPointF);
}

std::vector<PointF> EmfFieldReader::ReadPointLArray(ByteReader& reader, std::int32_t count) {
  return ReadCheckedArray<PointF>(reader, count, 8, ReadPointLAsFloat);
}

// A point here is two 16-bit values, hence 4 bytes against 8 in the two readers above.
std::vector<PointF> EmfFieldReader::ReadPointSArray(ByteReader& reader, std::int32_t count) {
  return ReadCheckedArray<PointF>(reader, count, 4, ReadPointS);
}

std::vector<std::vector<PointF>> EmfFieldReader::ReadPolyPointLArrays(ByteReader& reader) {
  return ReadPolyPoints(reader, 8, ReadPointLAsFloat);
}

std::vector<std::vector<PointF>> EmfFieldReader::ReadPolyPointSArrays(ByteReader& reader) {
  return ReadPolyPoints(reader, 4, ReadPointS);
}

std::unique_ptr<imaging::Matrix2D> EmfFieldReader::ReadXForm(ByteReader& reader) {
  // Six floats of 4 bytes; a shorter rest throws before the first is read.
  reader.Require(24);
  const float m11 = reader.F32LE();
  const float m12 = reader.F32LE();
  const float m21 = reader.F32LE();
  const float m22 = reader.F32LE();
  const float dx = reader.F32LE();
  const float dy = reader.F32LE();
  return std::make_unique<imaging::Matrix2D>(m11, m12, m21, m22, dx, dy);
}

ExtentScale EmfFieldReader::ReadExtentScale(ByteReader& reader) {
  ExtentScale s;
  s.xNum = reader.I32LE();
  s.xDenom = reader.I32LE();
  s.yNum = reader.I32LE();
  s.yDenom = reader.I32LE();
  return s;
}

// Splits one cap type into the pen's cap value and an anchor kind. An arrow anchor at the start
// gives startCap flat and capSet.start.kind 1, while the end of the pen stays as it was.
void EmfFieldReader::SetPenLineCap(imaging::Pen& pen, std::int32_t capType, bool isStart) {
  struct CapRow {
    std::int32_t type;
    std::int32_t cap;
    std::int32_t anchorKind;
  };
  // LineCapType -> the pen's cap value and the anchor kind the cap renderer draws.
  static constexpr CapRow kRows[] = {
      {imaging::kLineCapFlat, imaging::kLineCapFlat, 0},
      {imaging::kLineCapSquare, imaging::kLineCapSquare, 0},
      {imaging::kLineCapRound, imaging::kLineCapRound, 0},
      {imaging::kLineCapTriangle, imaging::kLineCapRound, 0},
      {imaging::kLineCapNoAnchor, imaging::kLineCapNoAnchor, 0},
      {imaging::kLineCapSquareAnchor, imaging::kLineCapFlat, 3},
      {imaging::kLineCapRoundAnchor, imaging::kLineCapFlat, 4},
      {imaging::kLineCapDiamondAnchor, imaging::kLineCapFlat, 3},
      {imaging::kLineCapArrowAnchor, imaging::kLineCapFlat, 1},
      {imaging::kLineCapAnchorMask, imaging::kLineCapAnchorMask, 0},
      {imaging::kLineCapCustom, imaging::kLineCapFlat, 6},
  };
  const auto* row =
      std::find_if(std::begin(kRows), std::end(kRows), [capType](const CapRow& r) { return r.type == capType; });
  // Thrown before the pen is touched, so an unknown type leaves it unchanged.
  if (row == std::end(kRows)) throw ArgumentOutOfRangeException("Unknown EMF+ line cap type.", "capType");
  imaging::LineCapAnchor& anchor = isStart ? pen.capSet.start : pen.capSet.end;
  (isStart ? pen.startCap : pen.endCap) = row->cap;
  // Written for plain caps too: their kind 0 replaces an anchor set earlier on the same end.
  anchor.kind = row->anchorKind;
  anchor.changed = true;
}

}  // namespace torvi::metafile
