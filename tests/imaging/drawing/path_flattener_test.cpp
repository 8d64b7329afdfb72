/*
 * Checks the conversion between curves and polylines in both directions. Flatten walks a curve in
 * parameter steps set by a coarse or a precise tolerance pair, joins a figure's segments into one
 * polyline and drops points that nearly coincide; ToCurves turns straight edges into curves with
 * midpoint controls. The tests count the points, measure how far the polyline strays from the true
 * curve, compare the joined result with a plain repeated scan, and send a line figure through both
 * conversions to get its vertices back.
 */
#include "imaging/drawing/path_flattener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "imaging/geometry/geometry.h"

namespace torvi::imaging {
namespace {

std::unique_ptr<VectorPath> OneBezier(PointF p0, PointF c1, PointF c2, PointF p3) {
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(std::make_shared<BezierSegment>(p0, c1, c2, p3));
  auto path = std::make_unique<VectorPath>();
  path->AddFigure(figure);
  return path;
}

// The reference points into the path, so the path has to outlive it. A segment of another type
// makes the reference cast throw, which fails the test. EXPECT is used because ASSERT needs a
// function that returns void.
const PointList& OnlyPolyline(const VectorPath& path) {
  EXPECT_EQ(path.FigureCount(), 1);
  const auto& segments = path.GetFigures()[0]->GetSegments();
  EXPECT_EQ(segments.size(), 1u);
  return dynamic_cast<const PolylineSegment&>(*segments[0]).Points();
}

TEST(PathFlattenerTest, TolerancesAreClampedAndOrdered) {
  EXPECT_FLOAT_EQ(PathFlattener::TolerancesFor(false).t1, 0.15f);
  EXPECT_FLOAT_EQ(PathFlattener::TolerancesFor(false).t2, 0.1f);
  EXPECT_FLOAT_EQ(PathFlattener::TolerancesFor(true).t1, 0.025f);
  EXPECT_FLOAT_EQ(PathFlattener::TolerancesFor(true).t2, 0.025f);
}

struct FlattenCase {
  const char* name;
  PointF p0, c1, c2, p3;
  bool precise;
  int points;        // how many points the curve becomes
  bool endsExactly;  // the last point is the end point itself
};

TEST(PathFlattenerTest, SegmentCountsFollowTheStepAndTolerances) {
  // The counts follow from the steps: 0 to 1 by 0.2 is 6 values, by 0.15 takes 7 steps and so 8
  // values, and by 0.025 is 40 steps and 41 values.
  const FlattenCase cases[] = {
      // Controls on the chord: start and end only.
      {"straight", {0, 0}, {30, 0}, {60, 0}, {100, 0}, false, 2, true},
      // Length 100, gentle bend: step 0.1, a point every second step: u = 0, 0.2, ..., 1.
      {"length 100", {0, 0}, {100.0f / 3, 1}, {200.0f / 3, 1}, {100, 0}, false, 6, true},
      // Shorter than 15: step 0.15, every step emits, the last u (1.05) is clamped to 1.
      {"short", {0, 0}, {3, 0.2f}, {7, 0.2f}, {10, 0}, false, 8, true},
      // Precise: step 0.025, 41 values, the last one (0.9999996) a hair before the end.
      {"precise", {0, 0}, {100.0f / 3, 1}, {200.0f / 3, 1}, {100, 0}, true, 41, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = OneBezier(c.p0, c.c1, c.c2, c.p3);
    auto flat = path->Flatten(c.precise);
    const PointList& points = OnlyPolyline(*flat);
    ASSERT_EQ(points.Count(), c.points);
    EXPECT_EQ(points.Get(0).x, c.p0.x);
    const PointF last = points.Get(points.Count() - 1);
    EXPECT_NEAR(last.x, c.p3.x, 0.01);
    // Comparing the two truths also catches a precise curve that unexpectedly lands on its end;
    // adding up 0.025 in float falls just short of 1.
    EXPECT_EQ(last.x == c.p3.x && last.y == c.p3.y, c.endsExactly);
  }
}

// Projects p on each edge and keeps the smallest distance. Clamping t holds the nearest spot
// within the edge: for the edge (0,0)-(10,0) and p = (13,4), t is 1.3, is cut to 1, and the
// distance is 5. An edge of length zero takes t = 0, which avoids a division by zero. With fewer
// than two points the result stays 1e30.
double DistanceToPolyline(PointF p, const PointList& points) {
  double best = 1e30;
  for (std::int32_t i = 1; i < points.Count(); ++i) {
    const PointF a = points.Get(i - 1);
    const PointF b = points.Get(i);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return best;
}

TEST(PathFlattenerTest, FlatteningStaysCloseToTheCurveAndKeepsTheFillMode) {
  const PointF p0{0, 0}, c1{0, 80}, c2{120, 80}, p3{120, 0};
  auto path = OneBezier(p0, c1, c2, p3);
  path->fillMode = 1;
  auto coarse = path->Flatten(false);
  auto fine = path->Flatten(true);
  EXPECT_EQ(coarse->fillMode, 1);
  // Every point of the curve lies near the polyline; the fine tolerances come closer.
  double worstCoarse = 0;
  double worstFine = 0;
  for (int i = 0; i <= 1000; ++i) {
    const PointF on = Geometry::CubicBezierPoint(p0, c1, c2, p3, i / 1000.0);
    worstCoarse = std::max(worstCoarse, DistanceToPolyline(on, OnlyPolyline(*coarse)));
    worstFine = std::max(worstFine, DistanceToPolyline(on, OnlyPolyline(*fine)));
  }
  // Default: a point about every 0.2 of the parameter, about 50 units of this curve.
  EXPECT_LT(worstCoarse, 1.0);
  EXPECT_LT(worstFine, 0.1);
  EXPECT_LT(worstFine, worstCoarse);
}

TEST(PathFlattenerTest, TwoCurvesOfOneFigureBecomeOnePolylineWithTheJointOnce) {
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(std::make_shared<BezierSegment>(PointF{0, 0}, PointF{10, 0}, PointF{20, 0}, PointF{30, 0}));
  figure->AddSegment(std::make_shared<BezierSegment>(PointF{30, 0}, PointF{40, 0}, PointF{50, 0}, PointF{60, 0}));
  figure->SetClosed(true);
  VectorPath path;
  path.AddFigure(figure);
  auto flat = path.Flatten(false);
  EXPECT_TRUE(flat->GetFigures()[0]->IsClosed());
  const PointList& points = OnlyPolyline(*flat);
  // Each straight curve gives its two ends, so of four points the shared one at x = 30 is kept
  // once. Closing is carried by the flag; no copy of the first point is added.
  ASSERT_EQ(points.Count(), 3);
  EXPECT_EQ(points.Get(1).x, 30);
}

TEST(PathFlattenerTest, ManySegmentsGiveWhatAWholeScanAfterEachSegmentGives) {
  // Polylines that repeat their neighbour's end, stutter in place and cluster, so the
  // near-duplicate removal acts at and across segment joints.
  auto figure = std::make_shared<PathFigure>();
  PolylineSegment reference;
  // A fixed seed gives the same points in every run. Unsigned arithmetic wraps by definition, and
  // each offset is 0 to 6 times 0.0004.
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<float>((state >> 16) % 7) * 0.0004f;
  };
  PointF at{0, 0};
  for (int k = 0; k < 3000; ++k) {
    std::vector<PointF> points{at};
    for (int j = 0; j < k % 4; ++j) {
      // Braces evaluate their parts from left to right, so x takes its numbers before y; as
      // arguments of an ordinary function call the order would be unspecified.
      at = PointF{at.x + next() + (j == 2 ? 1.0f : 0.0f), at.y + next()};
      points.push_back(at);
    }
    figure->AddSegment(std::make_shared<PolylineSegment>(points));
    for (const PointF& p : points) reference.Points().Add(p);
    reference.RemoveNearDuplicates(false);
  }
  VectorPath path;
  path.AddFigure(figure);
  const auto flattened = path.Flatten(false);
  const PointList& flat = OnlyPolyline(*flattened);
  ASSERT_EQ(flat.Count(), reference.Points().Count());
  for (std::int32_t i = 0; i < flat.Count(); ++i) {
    ASSERT_EQ(flat.Get(i).x, reference.Points().Get(i).x) << i;
    ASSERT_EQ(flat.Get(i).y, reference.Points().Get(i).y) << i;
  }
}

TEST(LineToCurveConverterTest, ClosedPolylineBecomesCurvesWithMidpointControls) {
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{{0, 0}, {10, 0}, {10, 20}}));
  auto bezier = std::make_shared<BezierSegment>(PointF{10, 20}, PointF{5, 25}, PointF{0, 25}, PointF{0, 20});
  figure->AddSegment(bezier);
  figure->SetClosed(true);
  VectorPath path;
  path.fillMode = 1;
  path.AddFigure(figure);
  auto curves = path.ToCurves();
  // The result has fill mode 0 although the source has 1, whereas Flatten carries the mode over.
  EXPECT_EQ(curves->fillMode, 0);
  const auto& segments = curves->GetFigures()[0]->GetSegments();
  // Two edges from the three polyline points, the given curve and the closing edge make four.
  ASSERT_EQ(segments.size(), 4u);
  auto points = [&](std::size_t i) { return dynamic_cast<const BezierSegment&>(*segments[i]).Points(); };
  EXPECT_EQ(points(0)[1].x, 5);
  EXPECT_EQ(points(0)[2].x, 5);
  EXPECT_EQ(points(1)[1].y, 10);
  // The source's curve is shared, not copied; the closing edge runs from its end back
  // to the first point.
  EXPECT_EQ(segments[2].get(), bezier.get());
  EXPECT_EQ(points(3)[0].y, 20);
  EXPECT_EQ(points(3)[3].x, 0);
  EXPECT_EQ(points(3)[3].y, 0);
  EXPECT_FLOAT_EQ(points(3)[1].y, 10);
}

TEST(LineToCurveConverterTest, CurvesOfALineFigureFlattenBackToItsVertices) {
  const std::vector<PointF> vertices{{0, 0}, {40, 5}, {41, 60}, {-20, 33.5f}, {7, 7}};
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    auto figure = std::make_shared<PathFigure>();
    figure->AddSegment(std::make_shared<PolylineSegment>(vertices));
    figure->SetClosed(closed);
    VectorPath path;
    path.AddFigure(figure);
    for (const bool precise : {false, true}) {
      auto back = path.ToCurves()->Flatten(precise);
      const PointList& points = OnlyPolyline(*back);
      // A closed figure comes back with its closing edge's end, the first vertex, again.
      ASSERT_EQ(points.Count(), static_cast<std::int32_t>(vertices.size()) + (closed ? 1 : 0));
      for (std::int32_t i = 0; i < points.Count(); ++i) {
        // The modulus brings the sixth point of the closed figure back to vertex 0. Controls on
        // the chord make each curve straight, so flattening yields just its ends and the five
        // vertices reappear.
        const PointF want = vertices[static_cast<std::size_t>(i) % vertices.size()];
        EXPECT_NEAR(points.Get(i).x, want.x, PathFlattener::TolerancesFor(precise).t2);
        EXPECT_NEAR(points.Get(i).y, want.y, PathFlattener::TolerancesFor(precise).t2);
      }
    }
  }
}

}  // namespace
}  // namespace torvi::imaging
