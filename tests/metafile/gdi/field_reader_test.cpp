/*
 * Decodes small hand-laid WMF and EMF byte sequences and compares the values and the position the
 * reader ends at. A buffer is built with Bytes or Hex, a ByteReader is opened on it, and the
 * static field readers take fields from its current position onward. Opening a fresh reader on the
 * same buffer lets one set of bytes be decoded under several layouts, while reusing a reader
 * checks that calls follow on from each other. Array and polygon readers throw on negative counts
 * or missing data, whereas string readers stop at the end of the data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/wmf_field_reader.h"
#include "metafile/wmf/wmf_records.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;

// Narrows each value to its low 8 bits, so 0xFF is stored as one byte. Use it where the exact byte
// order matters and Bytes for wider fields.
std::vector<std::uint8_t> Hex(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

TEST(WmfFieldReaderTest, PointsSizesAndRectangles) {
  // The words are 10 and then 20, and both readers return {20, 10}: the vertical value is stored
  // first.
  const auto point = Hex({0x0A, 0x00, 0x14, 0x00});
  ByteReader r(point);
  EXPECT_EQ(WmfFieldReader::ReadPoint(r), (PointF{20, 10}));
  ByteReader s(point);
  EXPECT_EQ(WmfFieldReader::ReadSize(s), (SizeF{20, 10}));

  // One set of words, three layouts. ReadRect takes bottom, right, top, left: width 40 - 20 = 20,
  // height 50 - 10 = 40. ReadRectLtrb takes left, top, right, bottom, and keeps the negative
  // extents 10 - 50 and 20 - 40. ReadBlitRect takes height, width, y, x, with no subtraction.
  const Bytes words = Bytes().I16s({50, 40, 10, 20});
  ByteReader rect(words.Data());
  EXPECT_EQ(WmfFieldReader::ReadRect(rect), (RectangleF{20, 10, 20, 40}));
  ByteReader ltrb(words.Data());
  EXPECT_EQ(WmfFieldReader::ReadRectLtrb(ltrb), (RectangleF{50, 40, -40, -20}));
  ByteReader blit(words.Data());
  EXPECT_EQ(WmfFieldReader::ReadBlitRect(blit), (RectangleF{20, 10, 40, 50}));
  // Extremes of 16 bits do not wrap.
  const Bytes extreme = Bytes().I16s({-32768, -32768, 32767, 32767});
  ByteReader big(extreme.Data());
  // 32767 - (-32768) is 65535, which a signed 16-bit difference would turn into -1.
  EXPECT_EQ(WmfFieldReader::ReadRectLtrb(big), (RectangleF{-32768, -32768, 65535, 65535}));
}

TEST(WmfFieldReaderTest, ColorRefIgnoresTheReservedByte) {
  const auto bytes = Hex({0x10, 0x20, 0x30, 0xFF});
  ByteReader r(bytes);
  EXPECT_EQ(WmfFieldReader::ReadColorRef(r)->Value(), 0xFF102030u);
  // The reserved byte does not affect the colour but must still be present, so three bytes are too
  // few.
  const auto three = Hex({0x10, 0x20, 0x30});
  ByteReader shortReader(three);
  EXPECT_THROW(WmfFieldReader::ReadColorRef(shortReader), EndOfStreamException);
}

TEST(WmfFieldReaderTest, ArraysAndPolyPolygons) {
  // Points in an array are stored x first, the opposite of the single point that ReadPoint takes.
  const Bytes points = Bytes().I16s({1, 2, 3, 4, -5, -6});
  ByteReader r(points.Data());
  EXPECT_EQ(WmfFieldReader::ReadPoints(r, 3), (std::vector<PointF>{{1, 2}, {3, 4}, {-5, -6}}));
  ByteReader ints(points.Data());
  EXPECT_EQ(WmfFieldReader::ReadInt16Array(ints, 2), (std::vector<std::int32_t>{1, 2}));
  ByteReader none(points.Data());
  EXPECT_TRUE(WmfFieldReader::ReadPoints(none, 0).empty());
  EXPECT_EQ(none.Position(), 0u);
  // A negative count is rejected before anything is consumed, so the same reader can serve several
  // checks and still be at 0.
  EXPECT_THROW(WmfFieldReader::ReadPoints(none, -1), OverflowException);
  EXPECT_THROW(WmfFieldReader::ReadInt16Array(none, -1), OverflowException);
  EXPECT_EQ(none.Position(), 0u);

  // Layout is a 16-bit polygon count, one 16-bit point count per polygon, then all the points in
  // sequence. The zero count in the middle must yield an empty polygon, so that later polygons
  // keep their index.
  const Bytes poly = Bytes().U16(3).I16s({3, 0, 2}).I16s({0, 0, 10, 0, 10, 10}).I16s({5, 5, 6, 6});
  ByteReader p(poly.Data());
  const auto polygons = WmfFieldReader::ReadPolyPolygon(p);
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_EQ(polygons[0], (std::vector<PointF>{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_TRUE(polygons[1].empty());
  EXPECT_EQ(polygons[2], (std::vector<PointF>{{5, 5}, {6, 6}}));
  EXPECT_TRUE(p.AtEnd());

  const Bytes negative = Bytes().U16(3).I16s({3, -1, 2}).I16s({0, 0, 10, 0, 10, 10, 5, 5, 6, 6});
  ByteReader n(negative.Data());
  EXPECT_THROW(WmfFieldReader::ReadPolyPolygon(n), OverflowException);
  // 2 bytes for the polygon count plus 3 * 2 for the point counts gives 8.
  EXPECT_EQ(n.Position(), 8u);  // the counts were read, no point was
}

// A short record must not be able to ask for a huge allocation: the counts are checked
// against the bytes that remain before anything is allocated.
TEST(FieldReaderTest, CountsBeyondTheDataFailBeforeAllocating) {
  // The small counts below are the lowest that overrun 20 bytes: 11 int16 values need 22, 6 floats
  // need 24, 3 float points need 24. INT32_MAX covers the size product: times 4 it wraps to -4 in
  // 32 bits, which would pass a plain comparison with the bytes left.
  const Bytes twenty = Bytes().Zeros(20);
  struct Case {
    const char* name;
    std::function<void(ByteReader&)> read;
  };
  const Case cases[] = {
      {"wmf int16 array", [](ByteReader& r) { WmfFieldReader::ReadInt16Array(r, 11); }},
      {"wmf points", [](ByteReader& r) { WmfFieldReader::ReadPoints(r, 6); }},
      {"emf int32 array", [](ByteReader& r) { EmfFieldReader::ReadInt32Array(r, INT32_MAX); }},
      {"emf int16 array", [](ByteReader& r) { EmfFieldReader::ReadInt16Array(r, 11); }},
      {"emf float array", [](ByteReader& r) { EmfFieldReader::ReadFloatArray(r, 6); }},
      {"emf byte array", [](ByteReader& r) { EmfFieldReader::ReadByteArray(r, 21); }},
      {"emf pointf array", [](ByteReader& r) { EmfFieldReader::ReadPointFArray(r, 3); }},
      {"emf pointl array", [](ByteReader& r) { EmfFieldReader::ReadPointLArray(r, INT32_MAX); }},
      {"emf points array", [](ByteReader& r) { EmfFieldReader::ReadPointSArray(r, 6); }},
  };
  for (const Case& c : cases) {
    ByteReader r(twenty.Data());
    EXPECT_THROW(c.read(r), EndOfStreamException) << c.name;
    // A failed read leaves the position where it was, so no element was consumed before the check.
    EXPECT_EQ(r.Position(), 0u) << c.name;
  }
  // 16 polygons of 32767 points each in a 40-byte record.
  Bytes wmfPoly = Bytes().U16(16);
  // The counts promise 16 * 32767 = 524272 points, about 2 MB, while only 6 bytes follow them.
  for (int i = 0; i < 16; ++i) wmfPoly.I16(32767);
  wmfPoly.Zeros(6);
  ByteReader w(wmfPoly.Data());
  EXPECT_THROW(WmfFieldReader::ReadPolyPolygon(w), EndOfStreamException);
  // Two polygons of 2^31 - 1 points: together 17 GB of points from a 20-byte record.
  const Bytes emfPoly = Bytes().I32s({2, -2, INT32_MAX, INT32_MAX}).Zeros(4);
  // The stored total of -2 is what the two counts add up to in 32 bits, so a wrapped sum would
  // agree with it. The need has to be computed in a wider type.
  ByteReader e(emfPoly.Data());
  EXPECT_THROW(EmfFieldReader::ReadPolyPointLArrays(e), EndOfStreamException);
  // Here the polygon count itself is too large: 12 bytes hold only three 32-bit counts, and the
  // stored total of 0 gives no hint of that.
  const Bytes manyPolygons = Bytes().I32s({INT32_MAX, 0}).Zeros(12);
  ByteReader m(manyPolygons.Data());
  EXPECT_THROW(EmfFieldReader::ReadPolyPointSArrays(m), EndOfStreamException);
}

TEST(WmfFieldReaderTest, RecordHeaderSizeIsNotWrapped) {
  // The record size is counted in 16-bit words and size is the expected byte count, so 5 words
  // give 10 bytes. withinData also demands that the record covers its own 6-byte header.
  struct Case {
    std::uint32_t recordSize;
    std::int64_t size;
    bool withinData;
  };
  const Case cases[] = {
      {3, 6, true},                         // META_EOF: just the header
      {5, 10, true},                        // header and two words, all there
      {6, 12, false},                       // one word past the end
      {2, 4, false},                        // smaller than its own header
      {0, 0, false},                        // would never advance
      {0x80000003u, -4294967290LL, false},  // negative, not 6 as 32-bit wrapping gives
      {0x40000000u, 2147483648LL, false},   // positive, not negative
  };
  for (const Case& c : cases) {
    // The data is always 10 bytes: a 4-byte size, a 2-byte function and two parameter words.
    const Bytes bytes = Bytes().U32(c.recordSize).U16(0x0418).I16s({7, 8});
    ByteReader reader(bytes.Data());
    WmfRecordHeader header(reader);
    header.Read();
    EXPECT_EQ(header.Size(), c.size) << c.recordSize;
    EXPECT_EQ(header.Function(), 0x0418) << c.recordSize;
    // The record starts at 0, so the next position equals the size. The 6 header bytes are already
    // read, which makes BytesLeft negative when the size is below 6.
    EXPECT_EQ(header.NextPosition(), c.size) << c.recordSize;
    EXPECT_EQ(header.BytesLeft(), c.size - 6) << c.recordSize;
    EXPECT_EQ(header.IsWithinData(), c.withinData) << c.recordSize;
  }
}

TEST(WmfFieldReaderTest, ExtentScale) {
  // WMF stores the vertical pair first and the divisor before the multiplier: height 60 * 1 / 2 =
  // 30, width 100 * 3 / 4 = 75.
  const Bytes bytes = Bytes().I16s({2, 1, 4, 3});
  ByteReader r(bytes.Data());
  const ExtentScale scale = WmfFieldReader::ReadExtentScale(r);
  EXPECT_EQ(scale.Apply({100, 60}), (SizeF{75, 30}));
  // A zero in the first or third value must raise an exception instead of producing a size.
  EXPECT_THROW((ExtentScale{0, 1, 1, 1}.Apply({1, 1})), InvalidOperationException);
  EXPECT_THROW((ExtentScale{1, 1, 0, 1}.Apply({1, 1})), InvalidOperationException);
  // EMF stores the horizontal pair first and the multiplier before the divisor: 100 * 3 / 2 = 150
  // and 100 * 5 / 4 = 125.
  const Bytes emf = Bytes().I32s({3, 2, 5, 4});
  ByteReader e(emf.Data());
  EXPECT_EQ(EmfFieldReader::ReadExtentScale(e).Apply({100, 100}), (SizeF{150, 125}));
}

TEST(EmfFieldReaderTest, ScalarFields) {
  // The corners arrive swapped, with left 10 beyond right 5 and top 20 beyond bottom 8. ReadRectL
  // orders them, giving origin {5, 8} and size 5 by 12, unlike ReadRectLtrb for WMF.
  const Bytes rect = Bytes().I32s({10, 20, 5, 8});
  ByteReader r(rect.Data());
  EXPECT_EQ(EmfFieldReader::ReadRectL(r), (RectangleF{5, 8, 5, 12}));
  const Bytes wide = Bytes().I32s({INT32_MIN, 0, INT32_MAX, 0});
  ByteReader w(wide.Data());
  // The exact width is 4294967295, which a float rounds to 2^32.
  EXPECT_EQ(EmfFieldReader::ReadRectL(w).width, 4294967296.0f);  // no integer overflow
  // Stored as x, y, width and height, so nothing is subtracted and the negative width is kept.
  const Bytes rectF = Bytes().F32(1.5f).F32(2).F32(-3).F32(4);
  ByteReader f(rectF.Data());
  EXPECT_EQ(EmfFieldReader::ReadRectF(f), (RectangleF{1.5f, 2, -3, 4}));
  const Bytes pair = Bytes().I32s({-7, 9});
  ByteReader pl(pair.Data());
  EXPECT_EQ(EmfFieldReader::ReadPointL(pl), (Point{-7, 9}));
  ByteReader sl(pair.Data());
  EXPECT_EQ(EmfFieldReader::ReadSizeL(sl), (Size{-7, 9}));

  // The same bytes in two orders: as RGB the fourth byte is dropped and alpha becomes 0xFF, as
  // BGRA the fourth byte is the alpha and the first is blue.
  const auto colour = Hex({0x10, 0x20, 0x30, 0x40});
  ByteReader rgb(colour);
  EXPECT_EQ(EmfFieldReader::ReadRgbColor(rgb)->Value(), 0xFF102030u);
  ByteReader bgra(colour);
  EXPECT_EQ(EmfFieldReader::ReadBgraColor(bgra)->Value(), 0x40302010u);

  const Bytes xform = Bytes().F32(2).F32(0).F32(0).F32(3).F32(10).F32(20);
  ByteReader x(xform.Data());
  auto m = EmfFieldReader::ReadXForm(x);
  // x is 1 * 2 + 10 = 12 and y is 1 * 3 + 20 = 23, so the last two floats are the translation.
  EXPECT_EQ(m->TransformPoint({1, 1}), (PointF{12, 23}));
  EXPECT_NE(m->Kind(), 0);
  // Five floats are 20 bytes, one float short of the six a transform needs.
  const Bytes shortXform = Bytes().F32(1).F32(0).F32(0).F32(1).F32(0);
  ByteReader sx(shortXform.Data());
  EXPECT_THROW(EmfFieldReader::ReadXForm(sx), EndOfStreamException);
}

TEST(EmfFieldReaderTest, Arrays) {
  // Both readers widen to 32 bits, but 16-bit values are sign-extended to -1 while bytes stay
  // unsigned at 255.
  const auto ffff = Hex({0xFF, 0xFF});
  ByteReader i16(ffff);
  EXPECT_EQ(EmfFieldReader::ReadInt16Array(i16, 1), (std::vector<std::int32_t>{-1}));
  ByteReader bytes(ffff);
  EXPECT_EQ(EmfFieldReader::ReadByteArray(bytes, 2), (std::vector<std::int32_t>{255, 255}));
  ByteReader early(ffff);
  EXPECT_THROW(EmfFieldReader::ReadByteArray(early, 3), EndOfStreamException);
  for (auto read : {EmfFieldReader::ReadInt32Array, EmfFieldReader::ReadInt16Array, EmfFieldReader::ReadByteArray}) {
    ByteReader r(ffff);
    EXPECT_TRUE(read(r, 0).empty());
    EXPECT_THROW(read(r, -1), OverflowException);
    EXPECT_EQ(r.Position(), 0u);
  }

  const Bytes pointL = Bytes().I32s({1, 2, -3, 4});
  ByteReader l(pointL.Data());
  EXPECT_EQ(EmfFieldReader::ReadPointLArray(l, 2), (std::vector<PointF>{{1, 2}, {-3, 4}}));
  const Bytes pointS = Bytes().I16s({1, 2, -3, 4});
  ByteReader s(pointS.Data());
  EXPECT_EQ(EmfFieldReader::ReadPointSArray(s, 2), (std::vector<PointF>{{1, 2}, {-3, 4}}));
  const Bytes pointF = Bytes().F32(0.5f).F32(-1);
  ByteReader pf(pointF.Data());
  EXPECT_EQ(EmfFieldReader::ReadPointFArray(pf, 1), (std::vector<PointF>{{0.5f, -1}}));

  // Layout is polygon count 2, total point count 3, the counts 1 and 2, then the points as 32-bit
  // pairs.
  const Bytes poly = Bytes().I32s({2, 3, 1, 2, 7, 8, 1, 1, 2, 2});
  ByteReader p(poly.Data());
  const auto polygons = EmfFieldReader::ReadPolyPointLArrays(p);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0], (std::vector<PointF>{{7, 8}}));
  EXPECT_EQ(polygons[1], (std::vector<PointF>{{1, 1}, {2, 2}}));
  // Only the points shrink to 16 bits in this variant; the three leading counts stay 32-bit.
  const Bytes polyS = Bytes().I32s({1, 1, 1}).I16s({-4, 5});
  ByteReader ps(polyS.Data());
  EXPECT_EQ(EmfFieldReader::ReadPolyPointSArrays(ps), (std::vector<std::vector<PointF>>{{{-4, 5}}}));
  // With no polygons the reader still consumes both leading counts, 8 bytes, and leaves the 99
  // untouched.
  const Bytes empty = Bytes().I32s({0, 0, 99});
  ByteReader e(empty.Data());
  EXPECT_TRUE(EmfFieldReader::ReadPolyPointLArrays(e).empty());
  EXPECT_EQ(e.Position(), 8u);
  // In the second buffer the counts 1 and -1 add up to the stored total of 0, so each count has to
  // be checked by itself and not just their sum.
  for (const Bytes& bad : {Bytes().I32s({-1, 0}), Bytes().I32s({2, 0, 1, -1, 0, 0})}) {
    ByteReader b(bad.Data());
    EXPECT_THROW(EmfFieldReader::ReadPolyPointLArrays(b), OverflowException);
  }
}

TEST(EmfFieldReaderTest, Strings) {
  // Four UTF-16 units, the last two a surrogate pair, then one byte that is half a unit.
  const Bytes utf16 = Bytes().U16(u'T').U16(0xE9).U16(0xD83D).U16(0xDE00).U8('x');
  ByteReader all(utf16.Data());
  EXPECT_EQ(EmfFieldReader::ReadUtf16String(all, 4), u"T\u00E9\U0001F600");
  ByteReader early(utf16.Data());
  EXPECT_EQ(EmfFieldReader::ReadUtf16String(early, 10), u"T\u00E9\U0001F600\uFFFD");  // the odd byte
  EXPECT_TRUE(early.AtEnd());
  // A low surrogate with nothing before it and a high surrogate at the end each become U+FFFD, and
  // the letter between them survives.
  const Bytes lone = Bytes().U16(0xDC00).U16(u'a').U16(0xD800);
  ByteReader l(lone.Data());
  EXPECT_EQ(EmfFieldReader::ReadUtf16String(l, 3), u"\uFFFDa\uFFFD");
  ByteReader negative(utf16.Data());
  // Strings report a negative length with a different exception type from the one arrays use for a
  // negative count.
  EXPECT_THROW(EmfFieldReader::ReadUtf16String(negative, -1), ArgumentOutOfRangeException);

  // The calls below share one reader, so their order matters: the first takes two bytes, the
  // second asks for five and gets the two left, and the last finds none.
  const auto ansi = Hex({0x41, 0xE9, 0x00, 0x80});
  ByteReader a(ansi);
  EXPECT_EQ(EmfFieldReader::ReadAnsiString(a, 2), u"A\u00E9");
  // Each byte maps to the code point of the same value, so 0x80 gives U+0080, and a zero byte does
  // not end the string. The explicit length 2 keeps the expected value from stopping at its own
  // zero.
  EXPECT_EQ(EmfFieldReader::ReadAnsiString(a, 5), std::u16string(u"\0\u0080", 2));
  EXPECT_THROW(EmfFieldReader::ReadAnsiString(a, -1), ArgumentOutOfRangeException);
  EXPECT_EQ(EmfFieldReader::ReadAnsiString(a, INT32_MAX), u"");
}

TEST(EmfFieldReaderTest, PenLineCaps) {
  // type is the value passed in, cap the plain cap expected on the pen and anchor the expected
  // kind in capSet. Types 17 to 20 and 255 leave the cap at 0 and set only the kind; type 3 falls
  // back to cap 2.
  struct Case {
    std::int32_t type;
    std::int32_t cap;
    std::int32_t anchor;
  };
  const Case cases[] = {{0, 0, 0},  {1, 1, 0},  {2, 2, 0},  {3, 2, 0},     {16, 16, 0}, {17, 0, 3},
                        {18, 0, 4}, {19, 0, 3}, {20, 0, 1}, {240, 240, 0}, {255, 0, 6}};
  for (const Case& c : cases) {
    imaging::Pen start;
    EmfFieldReader::SetPenLineCap(start, c.type, true);
    EXPECT_EQ(start.startCap, c.cap) << c.type;
    EXPECT_EQ(start.capSet.start.kind, c.anchor) << c.type;
    // changed is set even for type 0, so an explicit flat result can be told from an end that was
    // never set.
    EXPECT_TRUE(start.capSet.start.changed) << c.type;
    EXPECT_FALSE(start.capSet.end.changed) << c.type;
    EXPECT_EQ(start.endCap, 0) << c.type;

    imaging::Pen end;
    // A start cap other than the default shows that setting the end leaves the start alone.
    end.startCap = 2;
    EmfFieldReader::SetPenLineCap(end, c.type, false);
    EXPECT_EQ(end.endCap, c.cap) << c.type;
    EXPECT_EQ(end.capSet.end.kind, c.anchor) << c.type;
    EXPECT_TRUE(end.capSet.end.changed) << c.type;
    EXPECT_EQ(end.startCap, 2) << c.type;
  }
  imaging::Pen pen;
  // These values border the accepted ones: 4 follows 3, 15 and 21 enclose 16 to 20, 239 precedes
  // 240, and 254 and 256 enclose 255.
  for (std::int32_t bad : {4, 15, 21, 239, 254, 256, -1}) {
    EXPECT_THROW(EmfFieldReader::SetPenLineCap(pen, bad, true), ArgumentOutOfRangeException) << bad;
  }
  // The type is checked before the pen is touched, so seven failed calls leave no mark on it.
  EXPECT_FALSE(pen.capSet.start.changed);
}

}  // namespace
}  // namespace torvi::metafile
