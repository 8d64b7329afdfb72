#include "metafile/wmf/wmf_bounds.h"
#include "metafile/image/metafile_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "foundation/io/stream.h"
#include "metafile/playback/device_context.h"
#include "metafile/playback/playback_context.h"
#include "metafile/target/bounds_drawing_target.h"
#include "metafile/wmf/wmf_player.h"
#include "metafile_builder.h"
#include "test_font_resolver.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::DejaVuSansOnly;
using testing::WmfBuilder;
using testing::WmfPoint;
using testing::WmfRect;

constexpr float kMax = std::numeric_limits<float>::max();

// CREATEPENINDIRECT of a solid black pen of the width, then its selection.
WmfBuilder& SelectPen(WmfBuilder& w, std::int16_t width) {
  return w.Record(0x02FA, Bytes().U16(0).I16(width).I16(0).U32(0)).Record(0x012D, Bytes().U16(0));
}

RectangleF Measure(const std::vector<std::uint8_t>& bytes) {
  MemoryStream stream(bytes);
  const MetafileImage image(stream);
  RenderOptions options(DejaVuSansOnly());
  WmfPlayer player(options, image);
  return player.MeasureBounds();
}

std::vector<float> Xywh(RectangleF r) { return {r.x, r.y, r.width, r.height}; }

// Every cell of the arc table: by the quadrants (about the centre, y down) of the start
// and end points, the edge midpoints the arc passes join the box, as the format's
// players measure it. Each midpoint alone reaches its side of the rectangle, so the box
// tells which were added. The diagonal cells add all four unless the end
// comes before the start on the way round.
TEST(BoundsDrawingTargetTest, ArcTableAddsTheMidpointsOfEveryQuadrantPair) {
  // A point in each quadrant, about the centre (50, 50) of (0, 0)-(100, 100).
  const PointF in[4] = {{80, 70}, {30, 80}, {20, 30}, {70, 20}};
  // The midpoints by start quadrant (rows) and end quadrant (columns).
  const char* const midpoints[4][4] = {
      {"RBLT", "T", "LT", "BLT"},
      {"RBL", "RBLT", "L", "BL"},
      {"RB", "TRB", "RBLT", "B"},
      {"R", "TR", "LTR", "RBLT"},
  };
  struct Case {
    PointF p1, p2;
    std::string added;
  };
  std::vector<Case> cases;
  for (int q1 = 0; q1 < 4; ++q1) {
    for (int q2 = 0; q2 < 4; ++q2) {
      if (q1 != q2) cases.push_back({in[q1], in[q2], midpoints[q1][q2]});
    }
  }
  // Both in one quadrant: all the way round, or nothing when the end comes first.
  cases.push_back({{80, 70}, {60, 80}, "RBLT"});
  cases.push_back({{80, 70}, {60, 60}, ""});
  cases.push_back({{30, 80}, {40, 90}, "RBLT"});
  cases.push_back({{30, 80}, {20, 90}, ""});
  cases.push_back({{20, 30}, {10, 40}, "RBLT"});
  cases.push_back({{20, 30}, {30, 40}, ""});
  cases.push_back({{70, 20}, {60, 10}, "RBLT"});
  cases.push_back({{70, 20}, {80, 10}, ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p1.x) + "," + std::to_string(c.p1.y) + " to " + std::to_string(c.p2.x) + "," +
                 std::to_string(c.p2.y));
    WmfBuilder w;  // no pen: the points exactly
    w.Record(0x0104, Bytes().U16(11));
    w.Record(0x0817, Cat({WmfPoint(static_cast<std::int16_t>(c.p2.x), static_cast<std::int16_t>(c.p2.y)),
                          WmfPoint(static_cast<std::int16_t>(c.p1.x), static_cast<std::int16_t>(c.p1.y)),
                          WmfRect(0, 0, 100, 100)}));
    float left = std::min(c.p1.x, c.p2.x), right = std::max(c.p1.x, c.p2.x);
    float top = std::min(c.p1.y, c.p2.y), bottom = std::max(c.p1.y, c.p2.y);
    for (const char side : c.added) {
      const PointF m = side == 'R'   ? PointF{100, 50}
                       : side == 'B' ? PointF{50, 100}
                       : side == 'L' ? PointF{0, 50}
                                     : PointF{50, 0};
      left = std::min(left, m.x), right = std::max(right, m.x);
      top = std::min(top, m.y), bottom = std::max(bottom, m.y);
    }
    EXPECT_EQ(Xywh(Measure(w.Standard())), (std::vector<float>{left, top, right - left, bottom - top}));
  }
}

TEST(BoundsDrawingTargetTest, MeasuredBoxesOfRecords) {
  struct Case {
    const char* name;
    WmfBuilder wmf;
    std::vector<float> box;
  };
  std::vector<Case> cases;
  {
    WmfBuilder w;  // half the pen width widens the rectangle
    SelectPen(w, 4).Record(0x041B, WmfRect(10, 20, 40, 60));
    cases.push_back({"rectangle with a pen of width 4", w, {8, 18, 34, 44}});
  }
  {
    WmfBuilder w;  // ROP2 no-operation: no pen, the corners exactly
    w.Record(0x0104, Bytes().U16(11)).Record(0x041B, WmfRect(10, 20, 40, 60));
    cases.push_back({"rectangle without pen", w, {10, 20, 30, 40}});
  }
  {
    WmfBuilder w;  // p1 in quadrant 1, p2 in quadrant 2: p1, p2 and the top midpoint
    w.Record(0x0104, Bytes().U16(11))
        .Record(0x0817, Cat({WmfPoint(20, 80), WmfPoint(100, 60), WmfRect(0, 0, 100, 100)}));
    cases.push_back({"arc", w, {20, 0, 80, 80}});
  }
  {
    WmfBuilder w;  // the pixel with half the current pen's width, not one pixel
    SelectPen(w, 6).Record(0x041F, Cat({Bytes().U32(0), WmfPoint(50, 50)}));
    cases.push_back({"set pixel", w, {47, 47, 6, 6}});
  }
  {
    WmfBuilder w;  // line from the current position
    w.Record(0x0104, Bytes().U16(11)).Record(0x0214, WmfPoint(5, 7)).Record(0x0213, WmfPoint(25, 3));
    cases.push_back({"line", w, {5, 3, 20, 4}});
  }
  {
    WmfBuilder w;  // the window extent wins over what is drawn, sign dropped
    w.Record(0x020C, Bytes().I16(-500).I16(-1000)).Record(0x020C, Bytes().I16(800).I16(2000));
    w.Record(0x041B, WmfRect(0, 0, 5000, 5000));
    cases.push_back({"window extent", w, {0, 0, 1000, 500}});
  }
  {
    WmfBuilder w;  // through the page transform: window origin (10, 10), window half as wide
    w.Record(0x0104, Bytes().U16(11)).Record(0x020B, WmfPoint(10, 10));
    w.Record(0x0410, Bytes().I16s({1, 1, 2, 1})).Record(0x041B, WmfRect(10, 10, 20, 20));
    cases.push_back({"page transform", w, {0, 0, 20, 10}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Xywh(Measure(c.wmf.Standard())), c.box);
  }
}

TEST(BoundsDrawingTargetTest, DirectOperations) {
  MemoryStream stream(WmfBuilder().Standard());
  const MetafileImage image(stream);
  BoundsDrawingTarget target(std::make_unique<PlaybackContext>(image, false, DejaVuSansOnly()));
  // Nothing drawn: the empty box, whose size overflows to minus infinity.
  EXPECT_EQ(target.left, kMax);
  EXPECT_EQ(target.bottom, -kMax);
  EXPECT_TRUE(std::isinf(target.right - target.left));

  DeviceContext& dc = target.Context().GetDeviceContext();
  dc.Rop2 = DeviceContext::kRop2NoOperation;
  // Both points in quadrant 1, the second after the first: all four midpoints.
  target.DrawArc({0, 0, 100, 100}, {90, 50.5f}, {80, 51});
  EXPECT_EQ((std::vector<float>{target.left, target.top, target.right, target.bottom}),
            (std::vector<float>{0, 0, 100, 100}));

  for (auto call : std::vector<void (*)(BoundsDrawingTarget&)>{
           [](BoundsDrawingTarget& t) { t.FillPath(); }, [](BoundsDrawingTarget& t) { t.StrokePath(); },
           [](BoundsDrawingTarget& t) { t.StrokeAndFillPath(); }, [](BoundsDrawingTarget& t) { t.SelectClipPath(5); },
           [](BoundsDrawingTarget& t) { t.AddElement(nullptr); }}) {
    EXPECT_THROW(call(target), InvalidOperationException);
  }
}

// A text with advances spans their sum and the font height; with top alignment and
// an identity transform, from the reference point down.
TEST(BoundsDrawingTargetTest, TextWithAdvances) {
  WmfBuilder w;
  w.Record(0x02FB, testing::LogFont(-20, "DejaVu Sans")).Record(0x012D, Bytes().U16(0));
  MemoryStream stream(w.Standard());
  const MetafileImage image(stream);
  RenderOptions options(DejaVuSansOnly());
  WmfPlayer player(options, image);
  BoundsDrawingTarget target(std::make_unique<PlaybackContext>(image, false, options.FontSource));
  player.PlayOnto(target);
  PointList advances;
  advances.Add(10, 0);
  advances.Add(12, 0);
  target.DrawText({0, 0}, u"AB", &advances, 1, 1, 1, nullptr);
  const float height = target.Context().GetDeviceContext().GetTextMetrics().height;
  EXPECT_GT(height, 15);
  EXPECT_NEAR(target.left, 0, 1e-4);
  EXPECT_NEAR(target.top, 0, 1e-4);
  EXPECT_NEAR(target.right, 22, 1e-4);
  EXPECT_NEAR(target.bottom, height, 1e-4);
}

TEST(WmfBoundsTest, ImageBoundsOfStandardWmfs) {
  struct Case {
    const char* name;
    WmfBuilder wmf;
    std::vector<std::int32_t> bounds;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing drawn",
                   WmfBuilder(),
                   {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()}});
  {
    WmfBuilder w;
    w.Record(0x0104, Bytes().U16(11)).Record(0x041B, WmfRect(-10, 20, 90, 70));
    cases.push_back({"a rectangle", w, {-10, 20, 100, 50}});
  }
  {
    WmfBuilder w;  // a record that fails (a region record without a region) is skipped
    w.Record(0x041B, WmfRect(0, 0, 10, 10)).Record(0x012B, Bytes().U16(5));
    cases.push_back({"a failing record", w, {0, 0, 11, 11}});
  }
  {
    WmfBuilder w;  // a box without width is no picture frame: default bounds
    w.Record(0x0104, Bytes().U16(11)).Record(0x0214, WmfPoint(5, 0)).Record(0x0213, WmfPoint(5, 100));
    cases.push_back({"no width", w, {0, 0, 1280, 1024}});
  }
  {
    WmfBuilder w;  // a window extent with one zero side is refused: the drawing's box
    w.Record(0x020C, Bytes().I16(0).I16(300));
    w.Record(0x0104, Bytes().U16(11)).Record(0x041B, WmfRect(-10, 20, 90, 70));
    cases.push_back({"zero window height", w, {-10, 20, 100, 50}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream stream(c.wmf.Standard());
    const MetafileImage image(stream);
    const Rectangle& b = image.Bounds();
    EXPECT_EQ((std::vector<std::int32_t>{b.x, b.y, b.width, b.height}), c.bounds);
  }
}

// The corpus has the same drawing with and without its placeable header. The standard
// file is measured by playing it: its window extent gives the placeable frame, and the
// box of what it draws (the extent record taken out) lies within a few percent of it.
TEST(WmfBoundsTest, StandardCorpusFileAgreesWithItsPlaceableTwin) {
  const auto placeableBytes = ReadAllBytes(testing::CorpusDir() / "libreoffice-drawing.wmf");
  std::vector<std::uint8_t> standardBytes = ReadAllBytes(testing::CorpusDir() / "libreoffice-drawing-standard.wmf");
  MemoryStream placeableStream(placeableBytes);
  const MetafileImage placeable(placeableStream);
  MemoryStream standardStream(standardBytes);
  const MetafileImage standard(standardStream);
  ASSERT_EQ(standard.Kind(), MetafileKind::WmfStandard);
  EXPECT_EQ(standard.Bounds(), placeable.Bounds());

  // Without the SETWINDOWEXT record (made a record without effect) the drawn box counts.
  std::size_t position = 18;
  bool found = false;
  while (position + 6 <= standardBytes.size()) {
    std::uint32_t words;
    std::memcpy(&words, standardBytes.data() + position, 4);
    if (standardBytes[position + 4] == 0x0C && standardBytes[position + 5] == 0x02) {
      standardBytes[position + 4] = 0x31;  // META_SETMAPPERFLAGS
      found = true;
      break;
    }
    position += std::size_t{words} * 2;
  }
  ASSERT_TRUE(found);
  const RectangleF box = Measure(standardBytes);
  const Rectangle& frame = placeable.Bounds();
  EXPECT_NEAR(box.x, frame.x, 0.03 * frame.width);
  EXPECT_NEAR(box.y, frame.y, 0.03 * frame.height);
  EXPECT_NEAR(box.x + box.width, frame.x + frame.width, 0.03 * frame.width);
  EXPECT_NEAR(box.y + box.height, frame.y + frame.height, 0.03 * frame.height);
}

}  // namespace
}  // namespace torvi::metafile
