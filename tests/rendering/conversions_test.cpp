/*
 * Runs converters in both directions between the imaging types and the sk layer and checks the
 * results by value. Vector paths become sk paths and are read back through PathConverter, which
 * also samples sk paths into point lists. Pens become paints through StrokePaint::FromPen, with
 * the dash intervals read separately from a PenEffects built on the same pen. Expected numbers
 * come either from geometry, such as a circle's circumference, or from a table of pens.
 */
#include "rendering/paint/sk_conversions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/errors.h"
#include "platform/skia/sk_path_measure.h"
#include "rendering/paint/stroke_paint.h"

namespace torvi::rendering {
namespace {

using imaging::ArgbColor;

TEST(ConversionTest, MatricesKeepTheirSkews) {
  // The two constructors order their values differently. Matrix2D takes 3, 1, 2, 4 and then the
  // offsets 5, 6, while MakeAll goes row by row, so each offset ends a row and the 1 and 2 change
  // places. The two skews differ, so a conversion that forgot the swap would fail here.
  const sk::Matrix m = ToSkMatrix(imaging::Matrix2D(3, 1, 2, 4, 5, 6));
  EXPECT_EQ(m, sk::Matrix::MakeAll(3, 2, 5, 1, 4, 6));
}

TEST(ConversionTest, PathsGoToTheLayerWithTheirFillAndCloses) {
  imaging::VectorPath path;
  path.fillMode = 1;
  auto open = std::make_shared<imaging::PathFigure>();
  open->AddSegment(std::make_shared<imaging::PolylineSegment>(std::vector<PointF>{{0, 0}, {10, 0}}));
  // The curve starts at (10, 0), exactly where the polyline ended. The converter still emits a
  // line to that point, which is why the expected verbs hold two lines before the cubic.
  open->AddSegment(
      std::make_shared<imaging::BezierSegment>(PointF{10, 0}, PointF{12, 2}, PointF{12, 8}, PointF{10, 10}));
  path.AddFigure(open);
  auto closedEmpty = std::make_shared<imaging::PathFigure>();
  closedEmpty->SetClosed(true);
  path.AddFigure(closedEmpty);
  path.AddFigure(imaging::PathFigure::FromRectangle(20, 20, 5, 5));
  auto sk = PathConverter::CreateSkPath(path);
  EXPECT_EQ(sk->FillType(), sk::PathFillType::kWinding);
  std::vector<sk::PathVerb> verbs(sk->Verbs().begin(), sk->Verbs().end());
  using V = sk::PathVerb;
  // Open figure: move, line, line to the curve's start, cubic; no close. Empty closed
  // figure: nothing. Rectangle: a move, its lines, a close.
  ASSERT_GE(verbs.size(), 6u);
  EXPECT_EQ(std::vector<V>(verbs.begin(), verbs.begin() + 4),
            (std::vector<V>{V::kMove, V::kLine, V::kLine, V::kCubic}));
  EXPECT_EQ(verbs[4], V::kMove);
  EXPECT_EQ(verbs.back(), V::kClose);
  // The single close has to be the rectangle's. A close written for the open figure or for the
  // closed figure without segments would raise the count to two or more.
  EXPECT_EQ(std::count(verbs.begin(), verbs.end(), V::kClose), 1);
  path.fillMode = 0;
  EXPECT_EQ(PathConverter::CreateSkPath(path)->FillType(), sk::PathFillType::kEvenOdd);
}

TEST(ConversionTest, LayerPathsComeBackClosedWithEveryCurveKept) {
  sk::Path path;
  path.MoveTo(0, 0);
  path.QuadTo(50, 100, 100, 0);
  path.ConicTo(100, 100, 0, 100, 0.7071f);
  // The path ends at (0, 10) without a Close call, so the closing line seen further down has to
  // come from the conversion.
  path.CubicTo(-10, 80, -10, 20, 0, 10);
  auto back = PathConverter::FromSkPath(path);
  EXPECT_EQ(back->fillMode, 0);
  ASSERT_EQ(back->FigureCount(), 1);
  const auto& figure = *back->GetFigures()[0];
  EXPECT_TRUE(figure.IsClosed());
  // Flattened, the converted path follows the original curve: compare points on both.
  sk::Path again = *PathConverter::CreateSkPath(*back);
  // The second argument forces the contour closed. The source path was left open and the converted
  // figure is closed, so without it the lengths would differ by the closing line of 10 units.
  sk::PathMeasure original(path, true);
  sk::PathMeasure converted(again, true);
  EXPECT_NEAR(original.Length(), converted.Length(), 0.05);
  // Takes 21 points at equal fractions of each path's own length. Comparing lengths alone would
  // accept a different curve that happens to be equally long.
  for (int i = 0; i <= 20; ++i) {
    sk::Point a, b;
    original.GetPosTan(original.Length() * i / 20, &a, nullptr);
    converted.GetPosTan(converted.Length() * i / 20, &b, nullptr);
    EXPECT_NEAR(a.x, b.x, 0.1) << i;
    EXPECT_NEAR(a.y, b.y, 0.1) << i;
  }
  // The forced close adds the line back to the start as the last segment.
  auto last = std::dynamic_pointer_cast<imaging::PolylineSegment>(figure.GetSegments().back());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Points().Items().back(), (PointF{0, 0}));
}

TEST(ConversionTest, PointListsOfLinesCurvesAndTinyContours) {
  sk::Path square;
  square.MoveTo(0, 0);
  square.LineTo(10, 0);
  // Lies 0.0005 from the point before it and must be dropped. The square then gives 4 points:
  // neither this near duplicate nor a repeat of the start after the close is counted.
  square.LineTo(10, 0.0005f);
  square.LineTo(10, 10);
  square.LineTo(0, 10);
  square.Close();
  const PointList corners = PathConverter::ToPointList(square, false);
  EXPECT_EQ(corners.Count(), 4);

  sk::Path circle;
  // A conic of weight 0.7071, about the cosine of 45 degrees, is a quarter circle when its control
  // point is the corner of the square around it. Four of them make a circle of radius 50 around
  // (50, 50).
  circle.MoveTo(50, 0);
  circle.ConicTo(100, 0, 100, 50, 0.7071f);
  circle.ConicTo(100, 100, 50, 100, 0.7071f);
  circle.ConicTo(0, 100, 0, 50, 0.7071f);
  circle.ConicTo(0, 0, 50, 0, 0.7071f);
  circle.Close();
  const PointList samples = PathConverter::ToPointList(circle, false);
  // The circumference is about 314.16, so a count within 3 of that means samples spaced roughly
  // one unit apart.
  EXPECT_NEAR(samples.Count(), 2 * M_PI * 50, 3);
  for (const PointF& p : samples.Items()) EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 50, 0.1);

  sk::Path tiny;
  tiny.MoveTo(0, 0);
  // This curve is about 0.3 long, less than the one-unit spacing seen on the circle. It must still
  // give a point, and a step count rounded to zero must not lead to NaN or infinite coordinates.
  tiny.CubicTo(0.1f, 0.1f, 0.2f, 0.1f, 0.3f, 0);
  const PointList few = PathConverter::ToPointList(tiny, false);
  ASSERT_GE(few.Count(), 1);
  for (const PointF& p : few.Items()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  sk::Path two = square;
  two.MoveTo(20, 20);
  two.LineTo(30, 20);
  EXPECT_TRUE(PathConverter::HasSeveralContours(two));
  EXPECT_FALSE(PathConverter::HasSeveralContours(square));
  // Without the flag, a path of several contours gives an empty list and not the points of its
  // first contour. With the flag, the second contour adds to the square's 4.
  EXPECT_EQ(PathConverter::ToPointList(two, false).Count(), 0);
  EXPECT_GT(PathConverter::ToPointList(two, true).Count(), 4);
}

TEST(StrokePaintTest, PensBecomeStrokes) {
  auto brush = std::make_shared<imaging::SolidBrush>(ArgbColor::Make(0xFF336699));
  struct Case {
    const char* name;
    float width;
    float scale;
    std::int32_t dashStyle;
    std::int32_t dashCap;
    std::int32_t startCap;
    std::int32_t join;
    float strokeWidth;
    sk::StrokeCap cap;
    sk::StrokeJoin skJoin;
    std::vector<float> intervals;
  };
  // Width times scale decides the stroke width: 0.5 × 1 stays below one and becomes 0, a hairline,
  // while 0.5 × 4 gives 2. Intervals grow with the pen width, so a dash dot of width 2 is 6, 2, 2,
  // 2. Round dots shrink to 0.03 with a gap of 6, because the caps add half a width at each end.
  // Dashed rows take their cap from dashCap: "dots flat" stays butt although its start cap is 2.
  const Case cases[] = {
      {"thin is hairline", 0.5f, 1, 0, 0, 0, 0, 0, sk::StrokeCap::kButt, sk::StrokeJoin::kMiter, {}},
      {"scaled up", 0.5f, 4, 0, 0, 0, 1, 2, sk::StrokeCap::kButt, sk::StrokeJoin::kBevel, {}},
      {"round start cap", 2, 1, 0, 0, 2, 3, 2, sk::StrokeCap::kRound, sk::StrokeJoin::kRound, {}},
      {"dots flat", 3, 1, 2, 0, 2, 2, 3, sk::StrokeCap::kButt, sk::StrokeJoin::kRound, {3, 3}},
      {"dots round", 3, 1, 2, 2, 1, 0, 3, sk::StrokeCap::kRound, sk::StrokeJoin::kMiter, {0.03f, 6}},
      {"dash dot", 2, 1, 3, 0, 17, 0, 2, sk::StrokeCap::kButt, sk::StrokeJoin::kMiter, {6, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imaging::Pen pen(brush, c.width);
    pen.SetDashStyle(c.dashStyle);
    pen.dashCap = c.dashCap;
    pen.startCap = c.startCap;
    pen.lineJoin = c.join;
    pen.dashOffset = 1;
    const sk::Paint paint = StrokePaint::FromPen(&pen, c.scale);
    EXPECT_EQ(paint.Style(), sk::PaintStyle::kStroke);
    EXPECT_FLOAT_EQ(paint.StrokeWidth(), c.strokeWidth);
    EXPECT_EQ(paint.Cap(), c.cap);
    EXPECT_EQ(paint.Join(), c.skJoin);
    EXPECT_FLOAT_EQ(paint.StrokeMiter(), 10);
    EXPECT_EQ(paint.GetColor(), 0xFF336699u);
    PenEffects effects(pen);
    ASSERT_EQ(effects.Intervals().size(), c.intervals.size());
    for (std::size_t i = 0; i < c.intervals.size(); ++i) EXPECT_FLOAT_EQ(effects.Intervals()[i], c.intervals[i]);
    // A path effect must be present exactly when the pen has intervals, so solid pens carry none.
    EXPECT_EQ(paint.GetPathEffect() != nullptr, !c.intervals.empty());
  }
  EXPECT_THROW(StrokePaint::FromPen(nullptr, 1), ArgumentException);
  imaging::Pen badCap(brush, 1);
  // A start cap without a matching stroke cap is reported by an exception and not replaced by a
  // default.
  badCap.startCap = 5;
  EXPECT_THROW(StrokePaint::FromPen(&badCap, 1), KeyNotFoundException);
}

TEST(StrokePaintTest, AStrokeKeepsItsBrushBitmapAlive) {
  auto hatch = std::make_shared<imaging::HatchBrush>(3, ArgbColor::Black(), ArgbColor::White());
  imaging::Pen pen(hatch, 4);
  // The checks below run after FromPen has returned, so the shader needs a bitmap whose pixels
  // outlive that call.
  sk::Paint paint = StrokePaint::FromPen(&pen, 1);
  ASSERT_NE(paint.GetShader(), nullptr);
  ASSERT_NE(paint.GetShader()->GetBitmap(), nullptr);
  EXPECT_TRUE(paint.GetShader()->GetBitmap()->HasPixels());
}

}  // namespace
}  // namespace torvi::rendering
