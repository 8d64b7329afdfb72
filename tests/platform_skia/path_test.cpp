// The path object, its iterator and measure, and the 3x3 matrix, as the drawing and
// region code read them.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/skia/sk_matrix.h"
#include "platform/skia/sk_path.h"
#include "platform/skia/sk_path_effect.h"
#include "platform/skia/sk_path_measure.h"
#include "platform/skia/sk_path_ops.h"

namespace torvi::sk {
namespace {

// One step of an iteration, written compactly: verb letter and the points it gave.
std::string Walk(const Path& path, bool forceClose) {
  std::ostringstream out;
  PathIterator iter(path, forceClose);
  Point pts[4];
  auto pt = [&](int i) -> std::ostringstream& {
    out << static_cast<int>(pts[i].x) << ',' << static_cast<int>(pts[i].y);
    return out;
  };
  for (PathVerb v = iter.Next(pts); v != PathVerb::kDone; v = iter.Next(pts)) {
    switch (v) {
      case PathVerb::kMove:
        out << 'M';
        pt(0) << ' ';
        break;
      case PathVerb::kLine:
        out << 'L';
        pt(0) << '>';
        pt(1) << ' ';
        break;
      case PathVerb::kQuad:
        out << 'Q';
        pt(2) << ' ';
        break;
      case PathVerb::kConic:
        out << 'K';
        pt(2) << 'w' << iter.ConicWeight() << ' ';
        break;
      case PathVerb::kCubic:
        out << 'C';
        pt(3) << ' ';
        break;
      case PathVerb::kClose: out << "Z "; break;
      case PathVerb::kDone: break;
    }
  }
  return out.str();
}

TEST(SkMatrix, LayoutMapsPointsInRowOrder) {
  // scale-x, skew-x, trans-x, skew-y, scale-y, trans-y.
  Matrix m = Matrix::MakeAll(2, 3, 5, 7, 11, 13);
  EXPECT_EQ(m.MapPoint({1, 1}), (Point{2 + 3 + 5, 7 + 11 + 13}));
  EXPECT_EQ(m[Matrix::kSkewX], 3);
  EXPECT_EQ(m[Matrix::kSkewY], 7);
}

TEST(SkMatrix, PreConcatAppliesTheArgumentFirst) {
  Matrix m = Matrix::Translate(10, 0);
  m.PreConcat(Matrix::Scale(2, 2));
  EXPECT_EQ(m.MapPoint({1, 1}), (Point{12, 2}));
  Matrix post = Matrix::Translate(10, 0);
  post.PostConcat(Matrix::Scale(2, 2));
  EXPECT_EQ(post.MapPoint({1, 1}), (Point{22, 2}));
}

TEST(SkMatrix, InvertUndoesAndRefusesSingular) {
  Matrix m = Matrix::MakeAll(2, 1, 3, 0.5f, 4, -7);
  auto inv = m.Invert();
  ASSERT_TRUE(inv.has_value());
  Point back = inv->MapPoint(m.MapPoint({3, -2}));
  EXPECT_NEAR(back.x, 3, 1e-5);
  EXPECT_NEAR(back.y, -2, 1e-5);
  EXPECT_FALSE(Matrix::Scale(0, 1).Invert().has_value());
}

TEST(SkPath, AddRectWindsFromTopLeft) {
  struct Row {
    PathDirection dir;
    std::vector<Point> points;
  };
  const std::vector<Row> rows = {
      {PathDirection::kClockwise, {{1, 2}, {11, 2}, {11, 22}, {1, 22}}},
      {PathDirection::kCounterClockwise, {{1, 2}, {1, 22}, {11, 22}, {11, 2}}},
  };
  for (const Row& row : rows) {
    Path p;
    p.AddRect({1, 2, 11, 22}, row.dir);
    ASSERT_EQ(p.CountPoints(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.GetPoint(i), row.points[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(p.Verbs().back(), PathVerb::kClose);
    EXPECT_EQ(p.SegmentMasks(), kLineSegment);
  }
}

TEST(SkPath, LineWithoutMoveStartsAtLastContourStart) {
  Path p;
  p.LineTo(5, 5);  // empty path: starts at the origin
  p.MoveTo(10, 10);
  p.LineTo(20, 10);
  p.Close();
  p.LineTo(30, 30);  // after a close: starts again at (10, 10)
  EXPECT_EQ(Walk(p, false), "M0,0 L0,0>5,5 M10,10 L10,10>20,10 L20,10>10,10 Z M10,10 L10,10>30,30 ");
}

TEST(SkPath, SecondCloseAddsNoVerbAndAMovedCloseStartsAtTheMovedPoint) {
  Path twice;
  twice.MoveTo(1, 1);
  twice.LineTo(4, 1);
  twice.Close();
  twice.Close();
  EXPECT_EQ(std::count(twice.Verbs().begin(), twice.Verbs().end(), PathVerb::kClose), 1);

  // Transformed between the close and the next line: the line starts at the contour's
  // start as transformed, not where it was before.
  Path moved;
  moved.MoveTo(10, 10);
  moved.LineTo(20, 10);
  moved.Close();
  moved.Transform(Matrix::Translate(5, -5));
  moved.LineTo(0, 0);
  EXPECT_EQ(Walk(moved, false), "M15,5 L15,5>25,5 L25,5>15,5 Z M15,5 L15,5>0,0 ");
}

TEST(SkPath, ForcedClosingEmitsTheClosingLine) {
  struct Row {
    const char* name;
    bool force;
    const char* walk;
  };
  Path open;
  open.MoveTo(0, 0);
  open.LineTo(10, 0);
  open.LineTo(10, 10);
  open.MoveTo(50, 50);  // a second contour of one line
  open.LineTo(60, 50);
  open.MoveTo(99, 99);  // trailing move: never reported
  const std::vector<Row> rows = {
      {"open", false, "M0,0 L0,0>10,0 L10,0>10,10 M50,50 L50,50>60,50 "},
      {"forced", true, "M0,0 L0,0>10,0 L10,0>10,10 L10,10>0,0 Z M50,50 L50,50>60,50 L60,50>50,50 Z "},
  };
  for (const Row& row : rows) EXPECT_EQ(Walk(open, row.force), row.walk) << row.name;
}

TEST(SkPath, CurvesKeepTheirKindAndMasks) {
  Path p;
  p.MoveTo(0, 0);
  p.QuadTo(5, 10, 10, 0);
  p.ConicTo(15, 10, 20, 0, 0.5f);
  p.CubicTo(25, 10, 30, 10, 35, 0);
  p.ConicTo(40, 10, 45, 0, 1);   // weight 1: a quad
  p.ConicTo(50, 10, 55, 0, -1);  // no weight: a line
  EXPECT_EQ(Walk(p, false), "M0,0 Q10,0 K20,0w0.5 C35,0 Q45,0 L45,0>55,0 ");
  EXPECT_EQ(p.SegmentMasks(), kLineSegment | kQuadSegment | kConicSegment | kCubicSegment);
}

TEST(SkPath, NaNPointsStillEndTheWalk) {
  Path p;
  p.MoveTo(NAN, 0);
  p.LineTo(1, 1);
  EXPECT_EQ(Walk(p, true).substr(Walk(p, true).size() - 2), "Z ");
}

TEST(SkPath, BoundsCoverControlPointsAndTransformMapsAll) {
  Path p;
  EXPECT_EQ(p.Bounds(), (Rect{0, 0, 0, 0}));
  p.MoveTo(0, 0);
  p.CubicTo(0, 10, 10, 10, 10, 0);
  EXPECT_EQ(p.Bounds(), (Rect{0, 0, 10, 10}));  // the curve reaches 7.5; the box is of its points
  p.Transform(Matrix::MakeAll(2, 0, 1, 0, -1, 0));
  EXPECT_EQ(p.Bounds(), (Rect{1, -10, 21, 0}));
  EXPECT_EQ(p.GetPoint(1), (Point{1, -10}));
  EXPECT_EQ(p.GetPoint(7), (Point{0, 0}));  // outside the path
  Path copy = p;
  EXPECT_EQ(copy, p);
  copy.SetFillType(PathFillType::kEvenOdd);
  EXPECT_NE(copy, p);
}

TEST(SkPathMeasure, LengthPositionAndTangent) {
  struct Row {
    const char* name;
    Path path;
    bool forceClosed;
    float length;
    float at;
    Point pos;
    Point tan;
    float tol;
  };
  Path line;
  line.MoveTo(0, 0);
  line.LineTo(30, 40);
  Path corner;
  corner.MoveTo(0, 0);
  corner.LineTo(10, 0);
  corner.LineTo(10, 10);
  Path circle;  // four conics of a circle of radius 100
  const float w = std::numbers::sqrt2_v<float> / 2;
  circle.MoveTo(100, 0);
  circle.ConicTo(100, 100, 0, 100, w);
  circle.ConicTo(-100, 100, -100, 0, w);
  circle.ConicTo(-100, -100, 0, -100, w);
  circle.ConicTo(100, -100, 100, 0, w);
  const float pi = std::numbers::pi_v<float>;
  const std::vector<Row> rows = {
      {"line middle", line, false, 50, 25, {15, 20}, {0.6f, 0.8f}, 1e-4f},
      {"line past end pins", line, false, 50, 80, {30, 40}, {0.6f, 0.8f}, 1e-4f},
      {"open corner", corner, false, 20, 15, {10, 5}, {0, 1}, 1e-4f},
      {"closed corner", corner, true, 34.1421356f, 30, {2.9289322f, 2.9289322f}, {-0.7071068f, -0.7071068f}, 1e-3f},
      {"circle quarter", circle, false, 200 * pi, 50 * pi, {0, 100}, {-1, 0}, 0.15f},
  };
  for (const Row& row : rows) {
    PathMeasure m(row.path, row.forceClosed);
    EXPECT_NEAR(m.Length(), row.length, row.tol * (row.length > 100 ? 2 : 1)) << row.name;
    Point pos, tan;
    ASSERT_TRUE(m.GetPosTan(row.at, &pos, &tan)) << row.name;
    EXPECT_NEAR(pos.x, row.pos.x, row.tol) << row.name;
    EXPECT_NEAR(pos.y, row.pos.y, row.tol) << row.name;
    EXPECT_NEAR(tan.x, row.tan.x, 0.01) << row.name;
    EXPECT_NEAR(tan.y, row.tan.y, 0.01) << row.name;
  }
}

TEST(SkPathMeasure, FirstContourWithLengthAndEmptyPath) {
  Path p;
  p.MoveTo(5, 5);  // nothing drawn: skipped
  p.MoveTo(0, 0);
  p.LineTo(3, 4);
  p.MoveTo(0, 0);
  p.LineTo(0, 100);
  PathMeasure m(p);
  EXPECT_FLOAT_EQ(m.Length(), 5);
  EXPECT_TRUE(m.NextContour());
  EXPECT_FLOAT_EQ(m.Length(), 100);
  EXPECT_FALSE(m.NextContour());
  PathMeasure none{Path()};
  Point pos;
  EXPECT_FALSE(none.GetPosTan(0, &pos, nullptr));
  EXPECT_EQ(none.Length(), 0);
}

TEST(SkPathMeasure, SegmentSpansTheDistances) {
  Path p;
  p.MoveTo(0, 0);
  p.LineTo(10, 0);
  p.LineTo(10, 10);
  PathMeasure m(p);
  Path piece;
  ASSERT_TRUE(m.GetSegment(5, 15, piece, true));
  EXPECT_EQ(piece.GetPoint(0), (Point{5, 0}));
  EXPECT_EQ(piece.Points().back(), (Point{10, 5}));
  EXPECT_FLOAT_EQ(PathMeasure(piece).Length(), 10);
  EXPECT_FALSE(m.GetSegment(7, 7, piece, true));
}

}  // namespace
}  // namespace torvi::sk

namespace torvi::sk {
namespace {

// The area a winding-filled outline covers: its contours' signed areas added, so a
// hole (running the other way) takes its area off.
double OutlineArea(const Path& outline) {
  double area = 0;
  PathIterator walk(outline, true);
  Point pts[4];
  for (PathVerb v = walk.Next(pts); v != PathVerb::kDone; v = walk.Next(pts)) {
    if (v == PathVerb::kLine)
      area += (static_cast<double>(pts[0].x) * pts[1].y - static_cast<double>(pts[1].x) * pts[0].y) / 2;
  }
  return std::fabs(area);
}

TEST(SkPathOps, StrokeOutlinesCoverWhatTheStrokeCovers) {
  Path line;
  line.MoveTo(0, 0);
  line.LineTo(100, 0);
  Path frame;
  frame.MoveTo(0, 0);
  frame.LineTo(100, 0);
  frame.LineTo(100, 50);
  frame.LineTo(0, 50);
  frame.Close();
  struct Case {
    const char* name;
    const Path& path;
    float width;
    StrokeCap cap;
    StrokeJoin join;
    Rect bounds;
    double area;
  };
  constexpr double kPi = std::numbers::pi;
  const Case cases[] = {
      {"butt line", line, 10, StrokeCap::kButt, StrokeJoin::kMiter, {0, -5, 100, 5}, 1000},
      {"square line", line, 10, StrokeCap::kSquare, StrokeJoin::kMiter, {-5, -5, 105, 5}, 1100},
      {"round line", line, 10, StrokeCap::kRound, StrokeJoin::kMiter, {-5, -5, 105, 5}, 1000 + kPi * 25},
      // A hairline is outlined one unit wide.
      {"hairline", line, 0, StrokeCap::kButt, StrokeJoin::kMiter, {0, -0.5f, 100, 0.5f}, 100},
      // A closed contour is stroked all round: a frame with the inside left open.
      {"mitred frame", frame, 10, StrokeCap::kButt, StrokeJoin::kMiter, {-5, -5, 105, 55}, 110.0 * 60 - 90.0 * 40},
      {"round frame",
       frame,
       10,
       StrokeCap::kButt,
       StrokeJoin::kRound,
       {-5, -5, 105, 55},
       110.0 * 60 - 90.0 * 40 - (4 - kPi) * 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint paint;
    paint.SetStyle(PaintStyle::kStroke);
    paint.SetStrokeWidth(c.width);
    paint.SetStrokeCap(c.cap);
    paint.SetStrokeJoin(c.join);
    Path outline;
    ASSERT_TRUE(FillPathWithPaint(c.path, paint, outline));
    EXPECT_EQ(outline.FillType(), PathFillType::kWinding);
    const Rect b = outline.Bounds();
    EXPECT_NEAR(b.left, c.bounds.left, 0.02);
    EXPECT_NEAR(b.top, c.bounds.top, 0.02);
    EXPECT_NEAR(b.right, c.bounds.right, 0.02);
    EXPECT_NEAR(b.bottom, c.bounds.bottom, 0.02);
    EXPECT_NEAR(OutlineArea(outline), c.area, c.area * 0.005);
  }

  // Dashes are cut before the outline: 100 units of 20 on, 5 off make four dashes, each
  // its own contour.
  Paint dashed;
  dashed.SetStrokeWidth(4);
  const float intervals[] = {20, 5};
  dashed.SetPathEffect(PathEffect::MakeDash(intervals, 0));
  Path outline;
  ASSERT_TRUE(FillPathWithPaint(line, dashed, outline));
  EXPECT_NEAR(OutlineArea(outline), 4 * 20 * 4, 1);
  EXPECT_EQ(std::count(outline.Verbs().begin(), outline.Verbs().end(), PathVerb::kMove), 4);

  // What it cannot outline it refuses, leaving nothing.
  Paint infinite;
  infinite.SetStrokeWidth(std::numeric_limits<float>::infinity());
  EXPECT_FALSE(FillPathWithPaint(line, infinite, outline));
  Path broken;
  broken.MoveTo(0, 0);
  broken.LineTo(std::nanf(""), 3);
  EXPECT_FALSE(FillPathWithPaint(broken, Paint(), outline));
}

TEST(SkPathOps, StrokeOutlinesPastTheBoundsAreRefused) {
  // An open zig-zag between two verticals that climbs on the left as it falls on the
  // right: edge 2k runs from height k on the left to height edges - k on the right, so
  // every two of those edges cross, and so do the edges back.
  const auto zigzag = [](int edges) {
    Path path;
    path.MoveTo(0, 0);
    for (int i = 0; i < edges; ++i) {
      const int k = i / 2;
      if (i % 2 == 0) {
        path.LineTo(1000, static_cast<float>(edges - k));
      } else {
        path.LineTo(0, static_cast<float>(k + 1));
      }
    }
    return path;
  };
  Path manyPoints;
  manyPoints.MoveTo(0, 0);
  for (std::size_t i = 0; i <= kMaxSimplifyPoints; ++i) manyPoints.LineTo(static_cast<float>(i), 0);
  struct Case {
    const char* name;
    Path path;
    bool outlined;
  };
  const Case cases[] = {
      {"a few crossings", zigzag(20), true},
      {"thousands of crossings", zigzag(4000), false},
      {"more points than the bound", manyPoints, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint paint;
    paint.SetStrokeWidth(0.5f);
    Path outline;
    EXPECT_EQ(FillPathWithPaint(c.path, paint, outline), c.outlined);
    EXPECT_EQ(outline.IsEmpty(), !c.outlined);
  }
}

}  // namespace
}  // namespace torvi::sk
