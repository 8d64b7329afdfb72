// EMF+ objects built byte by byte from the published format and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "emfplus_builder.h"
#include "foundation/byte_reader.h"
#include "foundation/io/stream.h"
#include "imaging/drawing/custom_line_cap.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/emfplus/emfplus_object_reader.h"
#include "metafile/emfplus/emfplus_path_reader.h"
#include "metafile/image/metafile_image.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;

// Reads one object from bytes in memory, with a context of its own for each test. Unreadable data
// shows up as a null result and not as an exception, so the tests check for null.
class EmfPlusObjectsTest : public ::testing::Test {
 protected:
  std::shared_ptr<Object> Read(std::int32_t type, const Bytes& data) {
    ByteReader reader(data.Data());
    EmfPlusObjectReader objects(reader, context);
    // The reader is told the kind and the size because neither is part of the object's own bytes;
    // in a metafile they come from the record around it.
    return objects.ReadObject(type, data.Size());
  }
  template <class T>
  std::shared_ptr<T> ReadAs(std::int32_t type, const Bytes& data) {
    // A null object passes through without a failure, so callers assert on the result themselves.
    // Only an object of another kind is reported here, which keeps "not readable" apart from
    // "wrong type".
    auto object = Read(type, data);
    auto typed = std::dynamic_pointer_cast<T>(object);
    EXPECT_TRUE(object == nullptr || typed != nullptr) << "object of another kind";
    return typed;
  }

  // The context is built from these options, so they must stay declared before it. Tests read
  // HadError here to see whether unsupported content was marked.
  RenderOptions options{nullptr};
  EmfPlusContext context{options, RectangleF{0, 0, 100, 100}};
};

// The bounds of a region's polygons, in float coordinates.
RectangleF Bounds(const imaging::Region& region) {
  // Starts from inverted extremes. There is no special case for a region without polygons, so the
  // caller needs one that has at least one.
  float left = std::numeric_limits<float>::max(), top = left;
  float right = -left, bottom = -left;
  for (const auto& polygon : region.GetPolygons()) {
    for (PointF p : polygon) {
      left = std::min(left, p.x);
      top = std::min(top, p.y);
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
  }
  return RectangleF{left, top, right - left, bottom - top};
}

// Flattens the line and Bezier segments of a figure into one list. A point equal to the one before
// it is skipped, because neighbouring segments repeat the point where they join. Other segment
// kinds add nothing, and a real repeated point in the data is merged as well.
std::vector<PointF> FigurePoints(const imaging::PathFigure& figure) {
  std::vector<PointF> points;
  for (const auto& segment : figure.GetSegments()) {
    if (auto* line = dynamic_cast<imaging::PolylineSegment*>(segment.get())) {
      for (PointF p : line->Points().Items()) {
        if (points.empty() || !(points.back() == p)) points.push_back(p);
      }
    } else if (auto* cubic = dynamic_cast<imaging::BezierSegment*>(segment.get())) {
      for (PointF p : cubic->Points()) {
        if (points.empty() || !(points.back() == p)) points.push_back(p);
      }
    }
  }
  return points;
}

TEST_F(EmfPlusObjectsTest, SolidAndHatchBrushesKeepTheirColours) {
  auto solid = ReadAs<imaging::SolidBrush>(kObjectBrush, testing::SolidBrushObject(0x80FF0000));
  ASSERT_TRUE(solid);
  // The alpha byte 0x80 has to survive along with the colour.
  EXPECT_EQ(solid->GetColor()->Value(), 0x80FF0000u);

  auto hatch = ReadAs<imaging::HatchBrush>(kObjectBrush, testing::HatchBrushObject(5, 0xFF102030, 0xFFFFFFFF));
  ASSERT_TRUE(hatch);
  // Style, foreground and background all differ, so fields read in the wrong order would show.
  EXPECT_EQ(hatch->HatchStyle(), 5);
  EXPECT_EQ(hatch->GetForegroundColor()->Value(), 0xFF102030u);
  EXPECT_EQ(hatch->GetBackgroundColor()->Value(), 0xFFFFFFFFu);
}

TEST_F(EmfPlusObjectsTest, LinearGradientReadsTransformAndOneBlendBlock) {
  // Transform (0x02) and both blend-factor flags (0x08 | 0x10): one block is read.
  Bytes b = testing::LinearGradientObject(0x02 | 0x08 | 0x10, 3, {10, 20, 30, 40}, 0xFF0000FF, 0xFFFF0000);
  // The optional data follows the fixed part in a set order, with the matrix first and the blend
  // after it.
  testing::Matrix(b, {2, 0, 0, 2, 5, 6});
  // The block is a count, then all positions, then all factors: positions 0 and 1 with factors
  // 0.25 and 0.75. The data ends here, so an attempt to read a second block for the second flag
  // would find nothing left.
  b.I32(2).F32(0).F32(1).F32(0.25f).F32(0.75f);
  auto brush = ReadAs<imaging::GradientBrush>(kObjectBrush, b);
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->Rect(), (RectangleF{10, 20, 30, 40}));
  EXPECT_EQ(brush->GetStartColor()->Value(), 0xFF0000FFu);
  EXPECT_EQ(brush->GetEndColor()->Value(), 0xFFFF0000u);
  EXPECT_EQ(brush->GetWrapMode(), 3);
  ASSERT_TRUE(brush->PeekTransform());
  EXPECT_EQ(brush->PeekTransform()->M11(), 2);
  EXPECT_EQ(brush->PeekTransform()->Dy(), 6);
  EXPECT_EQ(brush->blendPositions, (imaging::FloatList{0, 1}));
  EXPECT_EQ(brush->blendFactors, (imaging::FloatList{0.25f, 0.75f}));
  // Blend factors and preset colours are separate results; this data carries only the factors.
  EXPECT_FALSE(brush->interpolationColors);

  Bytes preset = testing::LinearGradientObject(0x04, 0, {0, 0, 10, 10}, 0xFF000000, 0xFFFFFFFF);
  // Preset colours have the same layout as the factors: a count, the positions, then one colour
  // for each position. No matrix comes first, since the transform flag is not set.
  preset.I32(2).F32(0).F32(1);
  testing::Color(preset, 0xFF112233);
  testing::Color(preset, 0xFF445566);
  auto stops = ReadAs<imaging::GradientBrush>(kObjectBrush, preset);
  ASSERT_TRUE(stops && stops->interpolationColors);
  ASSERT_EQ(stops->interpolationColors->size(), 2u);
  // Position and colour come from two separate lists and are joined by index into one stop.
  EXPECT_EQ((*stops->interpolationColors)[1].position, 1);
  EXPECT_EQ((*stops->interpolationColors)[1].color, 0xFF445566u);
}

TEST_F(EmfPlusObjectsTest, PathGradientWithBoundaryPoints) {
  Bytes b = testing::PathGradientPointsObject(0, 0xFFFFFFFF, {5, 5}, {0xFF0000FF, 0xFF00FF00},
                                              {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  auto brush = ReadAs<imaging::PathGradientBrush>(kObjectBrush, b);
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->centerPoint, (PointF{5, 5}));
  EXPECT_EQ(brush->centerColor->Value(), 0xFFFFFFFFu);
  // Two colours for four boundary points are kept as two; the reader does not fill up the list.
  EXPECT_EQ(brush->surroundColors, (std::vector<std::uint32_t>{0xFF0000FF, 0xFF00FF00}));
  ASSERT_EQ(brush->GetPath()->FigureCount(), 1);
  // The data holds bare points, and the reader closes the boundary itself.
  EXPECT_TRUE(brush->GetPath()->GetFigures()[0]->IsClosed());
  // Four points and not five: the closing edge adds no repeated start point.
  EXPECT_EQ(FigurePoints(*brush->GetPath()->GetFigures()[0]).size(), 4u);

  // A boundary without area gives no brush.
  EXPECT_FALSE(Read(kObjectBrush, testing::PathGradientPointsObject(0, 0xFFFFFFFF, {0, 0}, {}, {{0, 0}, {10, 0}})));
}

TEST_F(EmfPlusObjectsTest, TextureBrushHoldsItsImageBytes) {
  // Two rows of two pixels with 4 bytes each, which matches the stride of 8 given below.
  const std::vector<std::uint8_t> pixels(2 * 2 * 4, 0x7F);
  Bytes b = testing::TextureBrushObject(2, testing::BitmapPixelsImage(2, 2, 8, 0x0026200A, pixels));
  auto brush = ReadAs<imaging::TextureBrush>(kObjectBrush, b);
  ASSERT_TRUE(brush && brush->ImageBytes());
  EXPECT_EQ(brush->GetWrapMode(), 2);
  // Raw pixels do not stay raw: the brush holds them encoded as a PNG, which later code can decode
  // like any other image.
  EXPECT_EQ(imaging::ImageFormats::DetectImageFormat(*brush->ImageBytes()),
            static_cast<std::int32_t>(imaging::ImageFormatCode::Png));
}

TEST_F(EmfPlusObjectsTest, UnknownKindsAndTypesGiveNoObject) {
  // A complete header followed by a brush type that has no reader.
  Bytes brushType5;
  brushType5.U32(testing::kEmfPlusVersion).U32(5).U32(0);
  EXPECT_FALSE(Read(kObjectBrush, brushType5));
  // These bytes would be a valid brush, so the null result comes from the kind that was asked for
  // and not from the data.
  EXPECT_FALSE(Read(kObjectImageAttributes, testing::SolidBrushObject(0xFF000000)));
  EXPECT_FALSE(Read(kObjectCustomLineCap, testing::SolidBrushObject(0xFF000000)));
  // Data cut short.
  Bytes cut;
  // Type 0 is a solid brush and needs a 4-byte colour, but only 2 bytes are left. The reader turns
  // running out of data into a null object.
  cut.U32(testing::kEmfPlusVersion).U32(0).U16(0);
  EXPECT_FALSE(Read(kObjectBrush, cut));
}

TEST_F(EmfPlusObjectsTest, PenWidthByUnitAndItsOptionalFields) {
  struct Row {
    std::int32_t unit;
    float width;
    float pixels;
  };
  // Widths become pixels at 96 per inch: unit 2 is pixels already, 3 inches are 288, 72 points are
  // one inch or 96, and 25.4 millimetres are also 96.
  for (const Row& row : {Row{2, 3, 3}, Row{4, 3, 288}, Row{3, 72, 96}, Row{6, 25.4f, 96}}) {
    auto entry = ReadAs<EmfPlusPenEntry>(
        kObjectPen, testing::PenObject(0, row.unit, row.width, {}, testing::SolidBrushObject(0xFF000000)));
    ASSERT_TRUE(entry) << row.unit;
    EXPECT_FLOAT_EQ(entry->pen->width, row.pixels) << row.unit;
  }

  // Start cap round, end cap arrow anchor, join, miter limit, custom dashes, alignment.
  Bytes optional;
  // The values must stand in the order in which the reader takes the fields: start cap 2, end cap
  // 20, join 2, miter limit 4, dash cap 1, dash offset 1.5, a dash count of 2 with 3 and 1, then
  // alignment 1.
  optional.I32(2).I32(20).I32(2).F32(4).I32(1).F32(1.5f).I32(2).F32(3).F32(1).I32(1);
  // Each bit announces one of the fields above. A bit without its field, or a field without its
  // bit, would shift everything that follows, the brush at the end included.
  const std::int32_t flags = 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0040 | 0x0080 | 0x0100 | 0x0200;
  auto entry = ReadAs<EmfPlusPenEntry>(
      kObjectPen, testing::PenObject(flags, 2, 2, optional, testing::SolidBrushObject(0xFF00FF00)));
  ASSERT_TRUE(entry);
  const imaging::Pen& pen = *entry->pen;
  EXPECT_EQ(pen.startCap, 2);
  // The stored value 20 is not kept as it is. It is translated to an anchor kind of its own, and
  // the end part is marked as changed.
  EXPECT_EQ(pen.capSet.end.kind, 1);
  EXPECT_TRUE(pen.capSet.end.changed);
  EXPECT_EQ(pen.lineJoin, 2);
  EXPECT_EQ(pen.miterLimit, 4);
  EXPECT_EQ(pen.dashCap, 1);
  EXPECT_EQ(pen.dashOffset, 1.5f);
  // The dash style bit 0x0020 is not among the flags; the presence of a dash pattern is enough to
  // make the style custom.
  EXPECT_EQ(pen.GetDashStyle(), imaging::kDashCustom);
  EXPECT_EQ(*pen.GetDashPattern(), (imaging::FloatList{3, 1}));
  EXPECT_EQ(pen.alignment, 1);
  // The dash information carries its own copy of the line width, which has to agree with the pen's
  // 2 pixels.
  EXPECT_EQ(pen.GetDashInfo()->lineWidth, 2);
  auto brush = std::dynamic_pointer_cast<imaging::SolidBrush>(pen.GetBrush());
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->GetColor()->Value(), 0xFF00FF00u);
  EXPECT_FALSE(entry->unsupportedCap);

  // A dash style outside 0..5 makes the pen unreadable.
  Bytes badStyle;
  badStyle.I32(9);
  EXPECT_FALSE(Read(kObjectPen, testing::PenObject(0x0020, 2, 1, badStyle, testing::SolidBrushObject(0))));
}

TEST_F(EmfPlusObjectsTest, PenCustomCaps) {
  // The last type byte 0x81 is a line point, 1, with the close bit 0x80, so this is a closed
  // triangle.
  const Bytes fill = testing::PathObject({{-1, 0}, {0, 1}, {1, 0}}, {0, 1, 0x81});
  const Bytes line = testing::PathObject({{0, 0}, {0, 2}}, {0, 1});
  // Start: adjustable arrow; end: default cap with both paths (the line path wins).
  Bytes optional = testing::ArrowCustomCap();
  // The two caps follow each other without a separator, start cap first, so the reader must use up
  // exactly the first one to find the second.
  optional.Raw(testing::DefaultCustomCap(0.5f, 2, &fill, &line).Data());
  auto entry = ReadAs<EmfPlusPenEntry>(
      kObjectPen, testing::PenObject(0x0800 | 0x1000, 2, 1, optional, testing::SolidBrushObject(0xFF000000)));
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->unsupportedCap);  // the end cap's result replaces the start cap's
  const auto& caps = *entry->pen->GetDashInfo();
  // The adjustable arrow leaves no custom cap on its side, and the pen is still readable.
  EXPECT_FALSE(caps.startPart.customCap);
  ASSERT_TRUE(caps.endPart.customCap);
  EXPECT_EQ(caps.endPart.customCap->widthScale, 2);
  EXPECT_EQ(caps.endPart.customCap->inset, 0.5f);
  // Both paths were in the data, yet the cap is a stroked one, with the line path's two points as
  // its path.
  EXPECT_FALSE(caps.endPart.customCap->fill);
  ASSERT_TRUE(caps.endPart.customCap->path);
  EXPECT_EQ(FigurePoints(*caps.endPart.customCap->path->GetFigures()[0]), (std::vector<PointF>{{0, 0}, {0, 2}}));

  // Fill path alone: a filled cap. An arrow end cap sets the unsupported flag.
  Bytes fillOnly = testing::DefaultCustomCap(0, 1, &fill, nullptr);
  // The order is now reversed, with the arrow last, so its unsupported flag is the one that
  // remains.
  fillOnly.Raw(testing::ArrowCustomCap().Data());
  entry = ReadAs<EmfPlusPenEntry>(
      kObjectPen, testing::PenObject(0x0800 | 0x1000, 2, 1, fillOnly, testing::SolidBrushObject(0xFF000000)));
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->unsupportedCap);
  // The flag concerns the end cap only; the start cap that was read before it is kept.
  ASSERT_TRUE(entry->pen->GetDashInfo()->startPart.customCap);
  EXPECT_TRUE(entry->pen->GetDashInfo()->startPart.customCap->fill);

  // A cap type that does not exist makes the pen unreadable.
  Bytes bad;
  // The cap's size of 8 covers the version and the type, 4 bytes each, so the length is right and
  // only type 7 is at fault.
  bad.I32(8).U32(testing::kEmfPlusVersion).I32(7);
  EXPECT_FALSE(Read(kObjectPen, testing::PenObject(0x0800, 2, 1, bad, testing::SolidBrushObject(0))));
}

TEST_F(EmfPlusObjectsTest, PathFiguresFromPointTypes) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> types;
    std::vector<bool> closed;  // per figure
  };
  const std::vector<PointF> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // In a type byte 0 starts a figure, 1 is a line point, and 0x80 asks for the figure to be
  // closed. The request counts only on the last point of a figure, which is what the third and
  // fourth rows tell apart.
  const Row rows[] = {
      {"closed by the last point", {0, 1, 1, 0x81}, {true}},
      {"two open figures", {0, 1, 0, 1}, {false, false}},
      {"close flag before a line does not close", {0, 0x81, 1, 1}, {false}},
      {"close flag before a start closes", {0, 0x81, 0, 1}, {true, false}},
  };
  for (const Row& row : rows) {
    auto path = ReadAs<imaging::VectorPath>(kObjectPath, testing::PathObject(points, row.types));
    ASSERT_TRUE(path) << row.name;
    // Must be an ASSERT, because the loop below indexes the figures by the expected count.
    ASSERT_EQ(path->FigureCount(), static_cast<std::int32_t>(row.closed.size())) << row.name;
    for (std::size_t i = 0; i < row.closed.size(); ++i) {
      EXPECT_EQ(path->GetFigures()[i]->IsClosed(), row.closed[i]) << row.name << " figure " << i;
    }
  }
  auto three = ReadAs<imaging::VectorPath>(kObjectPath, testing::PathObject(points, {0, 1, 1, 0x81}));
  EXPECT_EQ(FigurePoints(*three->GetFigures()[0]), points);

  // Bezier points come in threes after the start point.
  auto curve = ReadAs<imaging::VectorPath>(
      kObjectPath, testing::PathObject({{0, 0}, {1, 2}, {3, 2}, {4, 0}, {8, 0}}, {0, 3, 3, 3, 1}));
  ASSERT_TRUE(curve);
  const auto& segments = curve->GetFigures()[0]->GetSegments();
  // The start point and three type 3 points form one cubic; the remaining type 1 point becomes a
  // line from (4, 0) to (8, 0).
  ASSERT_EQ(segments.size(), 2u);
  auto* cubic = dynamic_cast<imaging::BezierSegment*>(segments[0].get());
  ASSERT_TRUE(cubic);
  // A cubic stores its start point too, so its four points run from index 0 to 3.
  EXPECT_EQ(cubic->Points()[0], (PointF{0, 0}));
  EXPECT_EQ(cubic->Points()[3], (PointF{4, 0}));
  EXPECT_EQ(segments[1]->GetEndPoint(), (PointF{8, 0}));

  // An unknown point type makes the path unreadable; one point gives an empty path.
  EXPECT_FALSE(Read(kObjectPath, testing::PathObject(points, {0, 1, 2, 1})));
  // A single point is valid data but makes no segment. The object exists with no figures, so users
  // of a path must accept an empty one.
  auto single = ReadAs<imaging::VectorPath>(kObjectPath, testing::PathObject({{1, 1}}, {0}));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->FigureCount(), 0);
}

TEST_F(EmfPlusObjectsTest, PathPointsInInt16AndRelativeForms) {
  const std::vector<PointF> points{{-300, 20}, {5, -7}, {1000, 16000}};
  // Flag 0x4000 stores each coordinate in 16 bits, so the test points are whole numbers within
  // that range.
  auto ints = ReadAs<imaging::VectorPath>(kObjectPath, testing::PathObject(points, {0, 1, 1}, 0x4000));
  ASSERT_TRUE(ints);
  EXPECT_EQ(FigurePoints(*ints->GetFigures()[0]), points);

  // Relative deltas, each 7 or 15 bits: the points are their running sums.
  const std::vector<PointF> deltas{{-300, 20}, {5, -7}, {1000, 16000}, {-64, 63}};
  auto relative = ReadAs<imaging::VectorPath>(kObjectPath, testing::PathObject(deltas, {0, 1, 1, 1}, 0x0800));
  ASSERT_TRUE(relative);
  EXPECT_EQ(FigurePoints(*relative->GetFigures()[0]),
            (std::vector<PointF>{{-300, 20}, {-295, 13}, {705, 16013}, {641, 16076}}));

  // Run-length compressed point types are marked as unsupported and give an empty path.
  Bytes rle;
  // Two points are announced, with flag 0x1000 for the compressed types and zeros as data.
  rle.U32(testing::kEmfPlusVersion).I32(2).U16(0x1000).U16(0).Zeros(20);
  auto empty = ReadAs<imaging::VectorPath>(kObjectPath, rle);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->FigureCount(), 0);
  // The null result is kept for unreadable data. Here the path exists, and the options alone tell
  // that something was left out.
  EXPECT_TRUE(options.HadError);
}

TEST(EmfPlusRelativeIntegerTest, TwosComplementInSevenAndFifteenBits) {
  struct Row {
    std::vector<std::uint8_t> bytes;
    std::int32_t value;
  };
  // A clear top bit means one byte with 7 value bits, a set one means two bytes with 15. So 0x81
  // 0x00 is 0x0100 = 256, 0x40 is 64 - 128 = -64, and 0xC0 0x00 is 16384 - 32768 = -16384.
  const Row rows[] = {
      {{0x05}, 5},         {{0x3F}, 63},          {{0x40}, -64},          {{0x7F}, -1},
      {{0x81, 0x00}, 256}, {{0xBF, 0xFF}, 16383}, {{0xC0, 0x00}, -16384}, {{0xFF, 0xFF}, -1},
  };
  for (const Row& row : rows) {
    ByteReader reader(row.bytes);
    EmfPlusPathReader paths(reader, nullptr);
    EXPECT_EQ(paths.ReadRelativeInteger(), row.value) << int(row.bytes[0]);
    // Shows that exactly one or two bytes were consumed; a wrong length would shift every later
    // value.
    EXPECT_TRUE(reader.AtEnd());
  }
  // A count beyond the data is refused before anything is allocated.
  const std::vector<std::uint8_t> few{1, 2, 3};
  ByteReader reader(few);
  EmfPlusPathReader paths(reader, nullptr);
  // A relative point takes at least one byte for each coordinate, so three bytes cannot hold this
  // many points.
  EXPECT_THROW(paths.ReadPointsRelative(0x7FFFFFFF), EndOfStreamException);
}

TEST_F(EmfPlusObjectsTest, RegionNodeTrees) {
  struct Row {
    std::uint32_t node;
    RectangleF bounds;
  };
  // A = (0, 0, 10, 10), B = (5, 0, 10, 10).
  const Row rows[] = {
      {1, {5, 0, 5, 10}},   // and
      {2, {0, 0, 15, 10}},  // or
      {4, {0, 0, 5, 10}},   // exclude: A minus B
      {5, {10, 0, 5, 10}},  // complement: B minus A
  };
  for (const Row& row : rows) {
    Bytes root;
    // Nodes are written parent first: the operation, then its left operand, then its right.
    root.U32(row.node);
    // The order of operands matters for exclude and complement. With A and B exchanged, exclude
    // would give (10, 0, 5, 10) instead of (0, 0, 5, 10).
    testing::RegionRectNode(root, 0, 0, 10, 10);
    testing::RegionRectNode(root, 5, 0, 10, 10);
    auto region = ReadAs<imaging::Region>(kObjectRegion, testing::RegionObject(root, 3));
    ASSERT_TRUE(region) << row.node;
    EXPECT_EQ(Bounds(*region), row.bounds) << row.node;
  }

  // A path node, read by its length.
  Bytes pathRoot;
  const Bytes triangle = testing::PathObject({{0, 0}, {20, 0}, {0, 20}}, {0, 1, 0x81});
  // The path node states its length before the path bytes, which lets the reader find the
  // rectangle node that follows.
  pathRoot.U32(1).U32(0x10000001).I32(static_cast<std::int32_t>(triangle.Size())).Raw(triangle.Data());
  testing::RegionRectNode(pathRoot, 0, 0, 10, 30);
  auto clipped = ReadAs<imaging::Region>(kObjectRegion, testing::RegionObject(pathRoot, 3));
  ASSERT_TRUE(clipped);
  // The triangle reaches 20 on both axes. The rectangle cuts it at x = 10 and is taller than the
  // triangle, so the height stays 20.
  EXPECT_EQ(Bounds(*clipped), (RectangleF{0, 0, 10, 20}));

  // Node trees deeper than the cap are refused rather than recursed into.
  Bytes deep;
  // Every node opens another left operand and no leaf is ever reached, so the depth grows by one
  // level for each 4 bytes.
  for (int i = 0; i < 10000; ++i) deep.U32(1);
  EXPECT_FALSE(Read(kObjectRegion, testing::RegionObject(deep, 0)));
}

TEST_F(EmfPlusObjectsTest, BitmapPixelsBecomePng) {
  // 2 x 2 ARGB rows padded to a stride of 12.
  Bytes pixels;
  // Each row is two pixels and one zero as padding, 12 bytes in all.
  pixels.U32(0xFFFF0000).U32(0xFF00FF00).U32(0).U32(0xFF0000FF).U32(0x80FFFFFF).U32(0);
  auto image =
      ReadAs<EmfPlusBitmapImage>(kObjectImage, testing::BitmapPixelsImage(2, 2, 12, 0x0026200A, pixels.Data()));
  ASSERT_TRUE(image);
  MemoryStream stream(*image->Bytes(), false);
  imaging::Bitmap bitmap(stream, false);
  ASSERT_EQ(bitmap.Width(), 2);
  ASSERT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.GetPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(bitmap.GetPixel(1, 0), 0xFF00FF00u);
  // Checks the stride: the second row begins at byte 12. Rows taken as 8 bytes wide would find the
  // zero padding here.
  EXPECT_EQ(bitmap.GetPixel(0, 1), 0xFF0000FFu);

  // The same bytes as a compressed image are kept as they are and decode to the size.
  auto compressed = ReadAs<EmfPlusBitmapImage>(kObjectImage, testing::CompressedImage(*image->Bytes()));
  ASSERT_TRUE(compressed);
  EXPECT_EQ(*compressed->Bytes(), *image->Bytes());
  auto element = std::dynamic_pointer_cast<imaging::ImageElement>(compressed->CreateElement());
  ASSERT_TRUE(element);
  // An image element is placed at the origin with the decoded size, one unit per pixel.
  EXPECT_EQ(element->destination, (RectangleF{0, 0, 2, 2}));
}

TEST_F(EmfPlusObjectsTest, BitmapSizesAreCheckedBeforeAllocating) {
  struct Row {
    const char* name;
    std::int32_t width, height, stride, bitmapType;
    std::size_t bytes;
  };
  // Each row breaks one limit: 4 pixels need 16 bytes and not 12; 0x40000000 * 16 is 2 to the
  // power of 34; 0x10000 squared is 2 to the power of 32 pixels; 4 rows of 16 bytes need 64 and
  // only 63 are there.
  const Row rows[] = {
      {"stride below a row", 4, 2, 12, 0, 64},
      {"negative stride", 2, 2, -8, 0, 64},
      {"height x stride beyond 32 bits", 1, 0x40000000, 16, 0, 64},
      {"too many pixels", 0x10000, 0x10000, 0x40000, 0, 64},
      {"pixels beyond the data", 4, 4, 16, 0, 63},
      {"bitmap type 2", 2, 2, 8, 2, 64},
  };
  for (const Row& row : rows) {
    Bytes b;
    b.U32(testing::kEmfPlusVersion).U32(1).I32(row.width).I32(row.height).I32(row.stride).I32(0x0026200A);
    b.I32(row.bitmapType).Zeros(row.bytes);
    EXPECT_FALSE(Read(kObjectImage, b)) << row.name;
  }
  // Pixel data in a format the bitmap cannot take gives the placeholder picture.
  auto image = ReadAs<EmfPlusBitmapImage>(
      kObjectImage, testing::BitmapPixelsImage(2, 2, 4, 0x00021005, std::vector<std::uint8_t>(8)));
  // Unlike the bad sizes above, this still gives an image, so records that refer to it find an
  // object.
  ASSERT_TRUE(image);
  EXPECT_EQ(*image->Bytes(), imaging::ImageFormats::CopyBuiltInBytes());
}

TEST_F(EmfPlusObjectsTest, NestedMetafileBytesAndTheRendererHook) {
  const std::vector<std::uint8_t> emf = testing::BuildEmf({});
  auto image = ReadAs<EmfPlusMetafileImage>(kObjectImage, testing::MetafileImage(3, emf));
  ASSERT_TRUE(image);
  EXPECT_EQ(*image->Bytes(), emf);

  // The placeable form: its 22 header bytes, 2 bytes left out, then the data.
  Bytes placeable;
  // 22 header bytes, the 2 bytes to be left out, and 4 bytes of data.
  placeable.Zeros(22).U16(0xEEEE).U32(0x12345678);
  std::vector<std::uint8_t> data = placeable.Data();
  // The size field counts the bytes after the header and the 2 left-out bytes.
  Bytes withHeader;
  // The size field is 4 although 28 bytes follow, because 28 - 22 - 2 = 4.
  withHeader.U32(testing::kEmfPlusVersion).U32(2).I32(2).I32(4).Raw(data);
  auto wmf = ReadAs<EmfPlusMetafileImage>(kObjectImage, withHeader);
  ASSERT_TRUE(wmf);
  ASSERT_EQ(wmf->Bytes()->size(), 26u);
  // Index 22 is the first byte after the header. It holds 0x78, the low byte of 0x12345678, and
  // not 0xEE, so the 2 bytes are gone.
  EXPECT_EQ((*wmf->Bytes())[22], 0x78);

  // The metafile renderers draw it by default, scaled to its bounds and placed at their
  // origin; bytes that are no metafile draw nothing and mark unsupported content.
  auto group = std::dynamic_pointer_cast<imaging::GroupElement>(image->CreateElement());
  ASSERT_TRUE(group);
  ASSERT_TRUE(group->transform);
  // Checked before the junk bytes are drawn, so the flag seen afterwards can only come from them.
  EXPECT_FALSE(options.HadError);
  auto junk = std::make_shared<EmfPlusMetafileImage>(
      std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(64, 0x11)), context);
  EXPECT_FALSE(junk->CreateElement());
  EXPECT_TRUE(options.HadError);

  // The renderer gets the bytes and options that lead back to the outer ones; nesting
  // deeper than the cap stops.
  std::int32_t calls = 0;
  // The image was read before this hook was set and still uses it, so the image consults the
  // context when it creates its element and not when it is constructed.
  context.nestedRenderer = [&](std::span<const std::uint8_t> bytes, RenderOptions& nested, bool) {
    ++calls;
    EXPECT_EQ(bytes.size(), emf.size());
    // The nested options point to the outer ones. This chain of parents is what the nesting depth
    // is measured by.
    EXPECT_EQ(nested.Parent, &options);
    return std::unique_ptr<imaging::DrawingElement>(std::make_unique<imaging::GroupElement>());
  };
  EXPECT_TRUE(image->CreateElement());
  EXPECT_EQ(calls, 1);

  // The options are held by pointer because each one stores the address of its parent, which must
  // not move when the vector grows.
  std::vector<std::unique_ptr<RenderOptions>> chain;
  const RenderOptions* parent = &options;
  for (int i = 0; i < EmfPlusMetafileImage::kMaxNestingDepth; ++i) {
    chain.push_back(std::make_unique<RenderOptions>(nullptr, parent));
    parent = chain.back().get();
  }
  EmfPlusContext deep(*chain.back(), RectangleF{0, 0, 10, 10});
  deep.nestedRenderer = context.nestedRenderer;
  auto inner = std::make_shared<EmfPlusMetafileImage>(image->Bytes(), deep);
  EXPECT_FALSE(inner->CreateElement());
  // The cap is checked before the renderer is called, so the count stays at 1.
  EXPECT_EQ(calls, 1);
  // The error is marked on the innermost options, those of the context the image belongs to.
  EXPECT_TRUE(chain.back()->HadError);
}

TEST_F(EmfPlusObjectsTest, FontFieldsAndSize) {
  auto font =
      ReadAs<EmfPlusFont>(kObjectFont, testing::FontObject(12, 3, 0x1 | 0x4 | 0x8, std::u16string(u"Arial\0\0", 7)));
  ASSERT_TRUE(font);
  // The name is stored with a length of 7, and the two trailing null characters are cut off.
  EXPECT_EQ(font->FamilyName(), u"Arial");
  EXPECT_EQ(font->EmSize(), 12);
  EXPECT_EQ(font->SizeUnit(), 3);
  // The underline bit 0x4 is taken out of the style and reported by Underline, so the style holds
  // 0x1 and 0x8 only.
  EXPECT_EQ(font->Style(), 0x1 | 0x8);
  EXPECT_TRUE(font->Underline());
  // 12 points at 96 dpi are 16 pixels; a page scale of 2 halves them.
  EXPECT_FLOAT_EQ(font->GetPixelSize(context, 1), 16);
  EXPECT_FLOAT_EQ(font->GetPixelSize(context, 2), 8);
  EXPECT_FALSE(font->IsCacheValid(2));

  auto pixels = ReadAs<EmfPlusFont>(kObjectFont, testing::FontObject(20, 2, 0, u"Sans"));
  ASSERT_TRUE(pixels);
  // Unit 2 is pixels, so the size stays 20 at a page scale of 3, where the point font above
  // shrank.
  EXPECT_FLOAT_EQ(pixels->GetPixelSize(context, 3), 20);
  EXPECT_TRUE(pixels->IsCacheValid(3));

  // A sized font on the installed fonts follows the page scale factor.
  auto sized = font->GetSizedFont(context);
  ASSERT_TRUE(sized);
  EXPECT_FLOAT_EQ(sized->Size(), 16);
  // The second call returns the same object, since the page scale has not changed.
  EXPECT_EQ(font->GetSizedFont(context), sized);
  context.GraphicsState().Transforms().SetPage(kUnitInch, 1.0f / 48);  // 2 pixels per unit
  // The scale is now 96 / 48 = 2, so the font kept for scale 1 no longer fits and one of 16 / 2 =
  // 8 is made.
  EXPECT_FLOAT_EQ(font->GetSizedFont(context)->Size(), 8);

  Bytes negative;
  // The last field is the length of the name. A length of -1 must be refused and not taken as a
  // huge unsigned count.
  negative.U32(testing::kEmfPlusVersion).F32(12).I32(3).I32(0).U32(0).I32(-1);
  EXPECT_FALSE(Read(kObjectFont, negative));
}

TEST_F(EmfPlusObjectsTest, StringFormatFields) {
  // The numeric fields get values that differ from the defaults checked below, so a field that was
  // never read would show.
  testing::StringFormatFields fields;
  fields.flags = 0x1000 | 0x2000 | 0x1;
  fields.alignment = 1;
  fields.lineAlignment = 2;
  fields.leadingMargin = 0.5f;
  fields.trailingMargin = 0.25f;
  fields.tracking = 1.5f;
  fields.trimming = 3;
  auto format = ReadAs<EmfPlusStringFormat>(kObjectStringFormat, testing::StringFormatObject(fields));
  ASSERT_TRUE(format);
  // The flags are kept whole, including bit 0x1, while the named queries each look at their own
  // bit.
  EXPECT_EQ(format->flags, 0x3001);
  EXPECT_TRUE(format->NoWrap());
  EXPECT_TRUE(format->LineLimit());
  EXPECT_FALSE(format->NoClip());
  EXPECT_EQ(format->alignment, 1);
  EXPECT_EQ(format->lineAlignment, 2);
  EXPECT_EQ(format->leadingMargin, 0.5f);
  EXPECT_EQ(format->trailingMargin, 0.25f);
  EXPECT_EQ(format->tracking, 1.5f);
  EXPECT_EQ(format->trimming, 3);

  // Without a record to read from, the margins are one sixth, the tracking 1.03 and the trimming
  // 1.
  const EmfPlusStringFormat defaults;
  EXPECT_EQ(defaults.leadingMargin, 0.16666667f);
  EXPECT_EQ(defaults.tracking, 1.03f);
  EXPECT_EQ(defaults.trimming, 1);
}

}  // namespace
}  // namespace torvi::metafile
