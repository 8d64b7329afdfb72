// The element drawing target: what each drawing call of a playback turns into, under
// the pen, brush, fill mode, clip, page transform and path bracket of the moment.
// The call table is checked against a committed element-tree listing; the cases that
// matter on their own are checked directly on the elements the target hands out.

#include "metafile/target/skia_drawing_target.h"
#include "metafile/image/metafile_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "golden.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/gdi/region_object.h"
#include "metafile_builder.h"
#include "platform/skia/sk_codec.h"
#include "rendering/surface/drawing_surface.h"
#include "rendering/visitors/element_dump.h"

namespace torvi::metafile {
namespace {

using imaging::ArgbColor;
using imaging::DumpElementTree;
using imaging::GroupElement;
using imaging::PathElement;
using torvi::testing::Bmp24;

// Keeps every element it is given, in order, as the children of one plain group: what
// the target emitted, before any clip or transform grouping.
class CollectingSink final : public ElementSink {
 public:
  // The group is shared with the test, which can go on reading the elements although the context
  // owns the sink.
  explicit CollectingSink(std::shared_ptr<GroupElement> root) : root_(std::move(root)) {}
  // Does nothing on purpose of the listing: elements collected before a reset stay in the group.
  void Reset() override {}
  void AddElement(std::unique_ptr<imaging::DrawingElement> element) override {
    if (element) root_->AddChild(std::move(element));
  }
  void AddGroup(std::unique_ptr<GroupElement> group) override {
    if (group) root_->AddChild(std::move(group));
  }

 private:
  std::shared_ptr<GroupElement> root_;
};

// One playback's target over an EMF whose bounds are (0, 0, 99, 99) (or a placeable
// WMF of (0, 0, 100, 100)), with a collecting sink after the context's own tree builder.
struct Playback {
  // The initialisers lean on the member order below: the stream comes before the image and the
  // image before the target's context. The wmf flag picks the file that is built and, inverted, is
  // handed to the context as well.
  explicit Playback(bool wmf = false)
      : stream(wmf ? testing::BuildPlaceableWmf({{0, 0, 100, 100}, 1440, false}) : testing::BuildEmf({})),
        target(std::make_unique<PlaybackContext>(image, !wmf, nullptr)) {
    // Done in the body because emitted is declared after target and is not yet constructed while
    // target is being initialised.
    target.Context().AddSink(std::make_unique<CollectingSink>(emitted));
  }

  MemoryStream stream;
  MetafileImage image{stream};
  SkiaDrawingTarget target;
  DeviceContext& dc = target.Context().GetDeviceContext();
  std::shared_ptr<GroupElement> emitted = std::make_shared<GroupElement>();

  void Pen(std::uint32_t argb, float width, std::int32_t style = 0) {
    auto pen = std::make_shared<PenObject>();
    pen->color = ArgbColor::Make(argb);
    pen->width = width;
    pen->style = style;
    dc.SelectedPen = std::move(pen);
    // Assigning the selection goes together with clearing the cache; otherwise a pen built for the
    // earlier selection could still be used.
    dc.ClearPenCache();
  }
  void NullPen() {
    auto pen = std::make_shared<PenObject>();
    // A null pen is a selected pen object of the null kind, not an empty pointer.
    pen->brushKind = PenObject::kNullPen;
    dc.SelectedPen = std::move(pen);
    dc.ClearPenCache();
  }
  void Brush(std::uint32_t argb) { dc.SelectedBrush = std::make_shared<SolidBrushObject>(ArgbColor::Make(argb)); }
  void NullBrush() { dc.SelectedBrush = std::make_shared<NullBrushObject>(); }

  // The children the target handed out.
  const GroupElement::Children& Elements() const { return emitted->GetChildren(); }
  std::string Emitted() const { return DumpElementTree(*emitted); }
  // at() throws when fewer elements were emitted than the test expects, instead of reading past
  // the end.
  PathElement& PathAt(std::size_t i) const { return imaging::AsPath(*Elements().at(i)); }
};

// One row of the call table: the state it sets and the call it makes.
struct Call {
  const char* name;
  std::function<void(Playback&)> run;
};

// Four points that do not return to the start, so a polyline through them stays open while a
// polygon has to add the closing edge.
const std::vector<PointF> kZigZag{{10, 10}, {30, 40}, {50, 10}, {70, 40}};
// One start point and three more for each cubic: seven points make two curves that meet at (50,
// 50).
const std::vector<PointF> kBezierChain{{10, 50}, {20, 10}, {40, 10}, {50, 50}, {60, 90}, {80, 90}, {90, 50}};

std::vector<Call> CallTable() {
  // Names and order go into the committed listing, so renaming, moving or adding a row changes the
  // expected text. Each row gets a Playback of its own, and the state it sets does not reach the
  // next one.
  return {
      {"BeginPlayback", [](Playback& p) { p.target.BeginPlayback(); }},
      {"DrawArc counterclockwise",
       [](Playback& p) {
         p.Pen(0xFFFF0000, 2);
         // The box is centred on (50, 40), so the arc runs from its right end to its top.
         // Counterclockwise that is a quarter of the ellipse; clockwise, in the next row, it is
         // the other three quarters.
         p.target.DrawArc({10, 10, 80, 60}, {90, 40}, {50, 10});
       }},
      {"DrawArc clockwise",
       [](Playback& p) {
         p.Pen(0xFFFF0000, 2);
         p.dc.ArcDirection = DeviceContext::kClockwise;
         p.target.DrawArc({10, 10, 80, 60}, {90, 40}, {50, 10});
       }},
      {"DrawChord hatch brush, clockwise ignored",
       [](Playback& p) {
         p.dc.ArcDirection = DeviceContext::kClockwise;
         p.dc.SelectedBrush = std::make_shared<HatchBrushObject>(2, ArgbColor::Make(0xFF00FF00));
         p.target.DrawChord({10, 10, 80, 60}, {90, 40}, {50, 10});
       }},
      {"DrawEllipse under a clip",
       [](Playback& p) {
         // The ellipse spans x 10 to 50 and y 20 to 40, wholly inside the clip, so the row is
         // about how the clip appears in the tree and not about cut geometry.
         p.dc.IntersectClipRect({0, 0, 50, 50});
         p.Brush(0xFF0000FF);
         p.target.DrawEllipse({10, 20, 40, 20});
       }},
      {"DrawText",
       [](Playback& p) {
         auto font = std::make_shared<FontObject>(p.dc.FontSource());
         font->faceName = u"DejaVu Sans";
         // A negative height gives the em size in GDI, where a positive one would give the cell
         // height.
         font->height = -20;
         p.dc.SelectedFont = font;
         p.dc.ClearFontCache();
         p.dc.TextColor = ArgbColor::Make(0xFF000080);
         p.target.DrawText({10, 30}, u"Hi", nullptr, 1, 0, 0, nullptr);
       }},
      {"FillRectangle",
       [](Playback& p) {
         p.Brush(0xFF123456);
         p.target.FillRectangle({5, 6, 7, 8});
       }},
      {"DrawRegion fill and frame",
       [](Playback& p) {
         RegionObject region;
         // Both calls use the same two rectangles, first with a brush and no pen, then with a pen
         // and no brush. These are passed in, not taken from the selection.
         region.rectangles = {{0, 0, 10, 10}, {20, 0, 10, 5}};
         p.target.DrawRegion(region, nullptr, std::make_shared<imaging::SolidBrush>(ArgbColor::Make(0xFF808000)));
         auto pen = std::make_shared<imaging::Pen>(std::make_shared<imaging::SolidBrush>(ArgbColor::Black()), 3);
         p.target.DrawRegion(region, pen, nullptr);
       }},
      {"LineTo dashed pen",
       [](Playback& p) {
         p.Pen(0xFF000080, 1, 1);
         // LineTo takes only its end point; the line starts at the current position.
         p.dc.CurrentPosition = {3, 4};
         p.target.LineTo({60, 70});
       }},
      {"DrawPie under a window origin",
       [](Playback& p) {
         p.dc.GetPageTransform().SetWindowOrg({10, 20});
         p.target.DrawPie({10, 10, 80, 60}, {90, 40}, {50, 10});
       }},
      {"DrawPolyBezier", [](Playback& p) { p.target.DrawPolyBezier(kBezierChain); }},
      {"DrawPolygon winding",
       [](Playback& p) {
         p.dc.PolyFillMode = DeviceContext::kWinding;
         p.Brush(0xFFFFFF00);
         p.target.DrawPolygon(kZigZag);
       }},
      {"DrawPolyline", [](Playback& p) { p.target.DrawPolyline(kZigZag); }},
      {"DrawPolyPolygon",
       [](Playback& p) {
         p.target.DrawPolyPolygon({{{0, 0}, {10, 0}, {5, 8}}, {{20, 0}, {30, 0}, {25, 8}}});
       }},
      {"DrawPolyPolyline",
       [](Playback& p) {
         p.target.DrawPolyPolyline({{{0, 0}, {10, 0}}, {{20, 0}, {30, 5}, {40, 0}}});
       }},
      {"DrawRectangle under a world transform",
       [](Playback& p) {
         // A quarter turn with a shift of 50 along x, so the rectangle's sides stay parallel to
         // the axes while width and height change places.
         p.dc.GetPageTransform().ModifyWorldTransform(std::make_shared<imaging::Matrix2D>(0, 1, -1, 0, 50, 0), 4);
         p.target.DrawRectangle({10, 10, 30, 20});
       }},
      {"DrawRoundRect",
       [](Playback& p) {
         p.target.DrawRoundRect({10, 10, 60, 40}, {20, 10});
       }},
      {"SetPixel",
       [](Playback& p) {
         p.target.SetPixel({7, 9}, 0xFFAB1234);
       }},
      {"DrawImage",
       [](Playback& p) {
         const auto bmp = Bmp24(4, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0, 0, 0xFFFFFF});
         // The source rectangle takes the middle two of the four columns and stretches them over
         // 40 x 20 units.
         p.target.DrawImage({1, 0, 2, 2}, {10, 10, 40, 20}, bmp);
       }},
      {"DrawImageRop inverts what is drawn",
       [](Playback& p) {
         p.Brush(0xFFFF0000);
         // The fill has to come first, since the operation combines its image with pixels already
         // drawn. Over red, the white source pixel gives cyan and the black one leaves red.
         p.target.FillRectangle({0, 0, 40, 40});
         p.target.DrawImageRop({0, 0, 2, 1}, {10, 10, 20, 10}, Bmp24(2, 1, {0xFFFFFF, 0}), 0x00660046);
       }},
      {"FillOpaqueRectangle transparent background",
       [](Playback& p) {
         p.dc.BackgroundColor = ArgbColor::Make(0xFF00FFFF);
         // The call is made twice, before and after the background mode changes, at different
         // heights so that the listing tells the two apart.
         p.target.FillOpaqueRectangle({0, 0, 20, 10});
         p.dc.BackgroundMode = DeviceContext::kTransparent;
         p.target.FillOpaqueRectangle({0, 20, 20, 10});
       }},
      {"DrawImageTransformed",
       [](Playback& p) {
         const auto bmp = Bmp24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0});
         p.target.DrawImageTransformed({0, 0, 4, 4}, {20, 20, 40, 40}, imaging::Matrix2D(0.5f, 0, 0, 0.5f, 0, 0), bmp);
       }},
      {"FillPath",
       [](Playback& p) {
         p.Brush(0xFF00AA00);
         // While the bracket is open, drawing calls record figures instead of emitting elements.
         // End finishes the path, and only then can FillPath turn it into an element.
         p.dc.PathBracket.Begin();
         p.target.DrawPolyline(kZigZag);
         p.dc.PathBracket.End();
         p.target.FillPath();
       }},
      {"StrokePath",
       [](Playback& p) {
         p.Pen(0xFF0000FF, 4);
         p.dc.PathBracket.Begin();
         p.target.DrawRectangle({10, 10, 30, 20});
         p.target.DrawPolygon(kZigZag);
         p.dc.PathBracket.End();
         p.target.StrokePath();
       }},
      {"StrokeAndFillPath under a page scale",
       [](Playback& p) {
         // The scale of 2 also flips y, with y' = 100 - 2y: a point at y = 50 is recorded at 0.
         // The path is kept in device space and has to be mapped back when it is drawn.
         p.dc.GetPageTransform().ModifyWorldTransform(std::make_shared<imaging::Matrix2D>(2, 0, 0, -2, 0, 100), 4);
         p.dc.PathBracket.Begin();
         p.target.DrawPolyBezier(kBezierChain);
         // LineTo starts from the current position, so this is set to the end of the chain, (90,
         // 50). The line then runs on from the curve, back to its first point.
         p.dc.CurrentPosition = kBezierChain.back();
         p.target.LineTo({10, 50});
         p.target.DrawPolyPolyline({{{0, 0}, {10, 0}}, {{20, 0}, {30, 5}}});
         p.dc.PathBracket.End();
         p.target.StrokeAndFillPath();
       }},
      {"SelectClipPath then a fill",
       [](Playback& p) {
         p.dc.PathBracket.Begin();
         p.target.DrawPolyPolygon({{{0, 0}, {40, 0}, {20, 30}}});
         p.dc.PathBracket.End();
         p.target.SelectClipPath(5);
         // The fill is larger than the triangle just selected, so the clip has something to cut.
         p.target.FillRectangle({0, 0, 99, 99});
       }},
      {"AddElement",
       [](Playback& p) {
         auto element = std::make_unique<PathElement>(imaging::VectorPath::FromPoints({1, 2}, {3, 4}));
         element->brush = std::make_shared<imaging::SolidBrush>(ArgbColor::Gray());
         p.target.AddElement(std::move(element));
       }},
  };
}

TEST(SkiaDrawingTarget, CallTableBuildsTheExpectedTree) {
  std::string listing;
  for (const Call& call : CallTable()) {
    Playback p;
    call.run(p);
    // The root group is the context's own tree, with the clip and transform grouping that the
    // collecting sink does not show.
    GroupElement* root = p.target.RootGroup();
    ASSERT_NE(root, nullptr) << call.name;
    listing += std::string("== ") + call.name + "\n" + DumpElementTree(*root);
  }
  // Compared once, after all rows have run. A missing root ends the test earlier, so a partial
  // listing is never compared.
  testing::ExpectGolden("skia_drawing_target_calls", listing);
}

TEST(SkiaDrawingTarget, NullPenDropsTheOutlineButNotTheFill) {
  Playback p;
  p.NullPen();
  p.Brush(0xFF00FF00);
  p.target.DrawPolyline(kZigZag);
  // A polyline is all outline: without a pen not even an empty element may come out.
  EXPECT_TRUE(p.Elements().empty());
  p.target.DrawPolygon(kZigZag);
  ASSERT_EQ(p.Elements().size(), 1u);
  EXPECT_EQ(p.PathAt(0).pen, nullptr);
  ASSERT_NE(p.PathAt(0).brush, nullptr);
  EXPECT_TRUE(p.PathAt(0).path->GetFigures().at(0)->IsClosed());

  // ROP2 no-operation is a null pen too; with the null brush nothing draws at all.
  p.NullBrush();
  p.Pen(0xFF000000, 1);
  // The black pen is really selected here, so it is the ROP2 mode alone that takes the outline
  // away.
  p.dc.Rop2 = DeviceContext::kRop2NoOperation;
  p.target.DrawPolygon(kZigZag);
  p.target.FillRectangle({0, 0, 5, 5});
  p.target.FillOpaqueRectangle({0, 0, 5, 5});
  // Still the one polygon from the first half: the three calls after it added nothing.
  EXPECT_EQ(p.Elements().size(), 1u);
}

TEST(SkiaDrawingTarget, FillPathClosesAndConsumesThePath) {
  Playback p;
  p.Brush(0xFF00FF00);
  p.dc.PathBracket.Begin();
  p.target.DrawRectangle({10, 10, 30, 20});
  p.dc.PathBracket.End();
  p.target.FillPath();
  // The first FillPath used up the path. A second fill and a stroke then find none, and they
  // neither emit nor throw.
  p.target.FillPath();
  p.target.StrokePath();
  // A rectangle recorded in a path is left open, as the next test shows. The word closed in this
  // listing is therefore the work of FillPath, which closes figures before filling.
  EXPECT_EQ(p.Emitted(),
            "group\n"
            "  path pen=none brush=(solid #FF00FF00) path={alternate: closed(10.00,10.00 L 40.00,10.00 40.00,30.00 "
            "10.00,30.00)}\n");
}

TEST(SkiaDrawingTarget, RectangleInAnOpenPathStrokesThreeEdges) {
  Playback p;
  p.Pen(0xFF000000, 1);
  // A page transform that flips y: the rectangle is recorded upside down in device
  // space and comes back exactly.
  p.dc.GetPageTransform().ModifyWorldTransform(std::make_shared<imaging::Matrix2D>(1, 0, 0, -1, 0, 99), 4);
  // With y' = 99 - y, the edges at 10 and 30 are recorded at 89 and 69. Stroking maps them back to
  // 10 and 30.
  p.dc.PathBracket.Begin();
  p.target.DrawRectangle({10, 10, 30, 20});
  p.dc.PathBracket.End();
  p.target.StrokePath();
  // The figure stays open after its fourth corner: the edge from (10, 30) up to (10, 10) is not
  // stroked.
  EXPECT_EQ(
      p.Emitted(),
      "group\n"
      "  path pen=(1.00 #FF000000 solid join=2 caps=2/2) brush=none path={alternate: open(10.00,10.00 L 40.00,10.00 "
      "40.00,30.00 10.00,30.00)}\n");
}

TEST(SkiaDrawingTarget, ZeroWidthShapes) {
  struct Row {
    const char* name;
    std::function<void(SkiaDrawingTarget&)> draw;
    bool emits;
  };
  // The shapes treat an empty box differently: at width zero the chord and the round rectangle
  // still hand out an element, the ellipse and the pie none. The arc row uses a negative height
  // instead, and the last row a NaN width.
  const std::vector<Row> rows{
      {"chord",
       [](SkiaDrawingTarget& t) {
         t.DrawChord({10, 10, 0, 20}, {10, 10}, {10, 30});
       },
       true},
      {"round rect",
       [](SkiaDrawingTarget& t) {
         t.DrawRoundRect({10, 10, 0, 20}, {4, 4});
       },
       true},
      {"ellipse",
       [](SkiaDrawingTarget& t) {
         t.DrawEllipse({10, 10, 0, 20});
       },
       false},
      {"arc",
       [](SkiaDrawingTarget& t) {
         t.DrawArc({10, 10, 20, -5}, {10, 10}, {10, 30});
       },
       false},
      {"pie",
       [](SkiaDrawingTarget& t) {
         t.DrawPie({10, 10, 0, 20}, {10, 10}, {10, 30});
       },
       false},
      {"NaN ellipse",
       [](SkiaDrawingTarget& t) {
         t.DrawEllipse({10, 10, std::nanf(""), 20});
       },
       false},
  };
  for (const Row& row : rows) {
    Playback p;
    row.draw(p.target);
    EXPECT_EQ(p.Elements().size(), row.emits ? 1u : 0u) << row.name;
  }
}

// A pixel is a square-capped stroke one device unit wide over a sliver at the pixel's
// centre: here a unit is one logical unit, and the pixel (7, 9) is centred on (7.5, 9.5).
TEST(SkiaDrawingTarget, SetPixelIsASquareOfOneDeviceUnit) {
  Playback p;
  // With a null pen and a null brush selected, whatever is emitted must come from the colour given
  // in the call.
  p.NullPen();
  p.NullBrush();
  p.target.SetPixel({7, 9}, 0xFF102030);
  // The sliver runs from 7.47 to 7.53. Its square caps add half the stroke width at each end, so
  // the mark covers about 6.97 to 8.03 across and 9 to 10 down.
  EXPECT_EQ(p.Emitted(),
            "group\n"
            "  path pen=(1.00 #FF102030 solid caps=1/1) brush=none path={alternate: open(7.47,9.50 L 7.53,9.50)}\n");
}

TEST(SkiaDrawingTarget, ArcDirectionTurnsOnlyArcs) {
  // Returns the listing as text, so two playbacks can be compared by geometry although their
  // elements are separate objects.
  auto draw = [](std::int32_t direction, auto call, bool wmf = false) {
    Playback p(wmf);
    p.dc.ArcDirection = direction;
    call(p.target);
    return p.Emitted();
  };
  // From the right end to the top of the box: a quarter turn one way and three quarters the other,
  // so the direction must show in the listing.
  auto arc = [](SkiaDrawingTarget& t) { t.DrawArc({0, 0, 80, 60}, {80, 30}, {40, 0}); };
  auto chord = [](SkiaDrawingTarget& t) { t.DrawChord({0, 0, 80, 60}, {80, 30}, {40, 0}); };
  auto pie = [](SkiaDrawingTarget& t) { t.DrawPie({0, 0, 80, 60}, {80, 30}, {40, 0}); };
  EXPECT_NE(draw(DeviceContext::kClockwise, arc), draw(DeviceContext::kCounterClockwise, arc));
  // A WMF has no arc direction: its arcs take the shorter way, here counterclockwise.
  EXPECT_EQ(draw(DeviceContext::kClockwise, arc, true), draw(DeviceContext::kCounterClockwise, arc));
  EXPECT_EQ(draw(DeviceContext::kClockwise, chord), draw(DeviceContext::kCounterClockwise, chord));
  EXPECT_EQ(draw(DeviceContext::kClockwise, pie), draw(DeviceContext::kCounterClockwise, pie));
}

// The image as drawn: the tree the target handed out, rendered at one pixel per unit.
std::unique_ptr<sk::Bitmap> Render(const GroupElement& tree, int size) {
  auto bitmap = std::make_unique<sk::Bitmap>();
  EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(size, size)));
  sk::Canvas canvas(*bitmap);
  // White marks what was not drawn; the check outside the image relies on it.
  canvas.Clear(0xFFFFFFFF);
  // The renderer takes a mutable group while the tree is const here, so it works on a clone and
  // the collected elements stay as they were.
  auto copy = tree.CloneGroup();
  rendering::DrawingSurface().Render(copy.get(), &canvas);
  return bitmap;
}

// Channel by channel, the largest difference.
int Diff(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // The channels become int before the subtraction, because an unsigned difference would wrap
    // below zero. For 0xFF0000FF and 0xFF0800FB red differs by 8 and blue by 4, so the result is
    // 8.
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

TEST(SkiaDrawingTarget, ImageSourceRectangleSelectsThePartDrawn) {
  // 8 x 4 pixels: the left half red, the right half blue. The surface draws a unit as
  // 4/3 pixel and samples bilinearly, so the checks stay clear of the colour edge.
  std::vector<std::uint32_t> halves(32);
  // Every row of eight is the same, so the order in which the bitmap stores its rows does not
  // matter.
  for (std::size_t i = 0; i < halves.size(); ++i) halves[i] = i % 8 < 4 ? 0xFF0000 : 0x0000FF;
  const auto bmp = Bmp24(8, 4, halves);
  {
    Playback p;
    p.target.DrawImage({4, 0, 4, 4}, {0, 0, 24, 24}, bmp);
    const auto pixels = Render(*p.emitted, 40);
    // The 24 units come to 32 pixels, so all three points are inside and 34 is outside. Were the
    // source rectangle ignored, pixel 6 would fall in column 1 of 8, which is red.
    for (int at : {6, 16, 28}) EXPECT_LE(Diff(pixels->GetPixel(at, at), 0xFF0000FF), 8) << at;
    EXPECT_EQ(pixels->GetPixel(34, 34), 0xFFFFFFFFu);
  }
  {
    Playback p;
    p.target.DrawImage({0, 0, 8, 4}, {0, 0, 24, 24}, bmp);
    const auto pixels = Render(*p.emitted, 40);
    // With the whole source the colours meet at pixel 16 of 32, and 4 and 28 lie well to either
    // side.
    EXPECT_LE(Diff(pixels->GetPixel(4, 16), 0xFFFF0000), 8);
    EXPECT_LE(Diff(pixels->GetPixel(28, 16), 0xFF0000FF), 8);
  }
}

// Arguments that index or size something are checked: a bad one ends the call with an
// error or draws nothing, and never leaves half a figure behind.
TEST(SkiaDrawingTarget, BadArgumentsEndTheCallCleanly) {
  Playback p;
  p.dc.PathBracket.Begin();
  // The first polygon is valid and the second is empty. The figure count after the bracket closes
  // shows that the valid one was not left in the path either.
  EXPECT_THROW(p.target.DrawPolyPolygon({{{0, 0}, {5, 5}}, {}}), IndexOutOfRangeException);
  EXPECT_THROW(p.target.DrawPolyPolyline({{}}), IndexOutOfRangeException);
  p.dc.PathBracket.End();
  EXPECT_EQ(p.dc.PathBracket.finishedPath->FigureCount(), 0);

  const auto bmp = Bmp24(2, 1, {0xFF0000, 0x0000FF});
  // An empty or infinite source rectangle draws nothing and does not throw, unlike the matrix
  // without an inverse below.
  p.target.DrawImage({0, 0, 0, 1}, {0, 0, 20, 20}, bmp);
  p.target.DrawImage({0, 0, 2, std::numeric_limits<float>::infinity()}, {0, 0, 20, 20}, bmp);
  EXPECT_THROW(p.target.DrawImageTransformed({0, 0, 2, 1}, {0, 0, 20, 20}, imaging::Matrix2D(0, 0, 0, 0, 0, 0), bmp),
               InvalidOperationException);
  // A page transform that cannot be inverted cannot map a finished path back.
  p.dc.PathBracket.Begin();
  p.target.DrawPolyline(kZigZag);
  p.dc.PathBracket.End();
  // The determinant is 1 * 1 - 1 * 1 = 0. The path was recorded under the earlier, usable
  // transform, so the failure comes only when StrokePath maps it back.
  p.dc.GetPageTransform().ModifyWorldTransform(std::make_shared<imaging::Matrix2D>(1, 1, 1, 1, 0, 0), 4);
  EXPECT_THROW(p.target.StrokePath(), InvalidOperationException);
  // Puts a usable page transform back for the last call.
  p.dc.GetPageTransform().ModifyWorldTransform(nullptr, 1);

  // Two points make no cubic: an empty figure, and no read past the list.
  p.target.DrawPolyBezier(std::vector<PointF>{{1, 1}, {2, 2}});
  // This one element is the curve's: none of the earlier calls, failed or ignored, emitted
  // anything.
  EXPECT_EQ(p.Elements().size(), 1u);
  EXPECT_EQ(p.PathAt(0).path->GetFigures().at(0)->GetSegments().size(), 0u);
}

}  // namespace
}  // namespace torvi::metafile
