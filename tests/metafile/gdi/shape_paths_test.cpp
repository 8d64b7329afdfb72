// The paths of GDI shapes (arcs in each sweep direction, pies, chords, ellipses,
// rounded rectangles, open and closed cardinal splines) against the analytic curves,
// and the path recorded between BEGINPATH and ENDPATH.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/gdi/shape_paths.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/device_context.h"
#include "metafile/playback/playback_context.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using imaging::BezierSegment;
using imaging::PathFigure;
using imaging::PolylineSegment;
using imaging::VectorPath;

// In path units. A quarter-circle cubic strays by up to 0.027% of the radius, so it passes up to a
// radius of about 37 (0.01 / 0.00027); larger circles need shorter cubics to stay within it.
constexpr double kTolerance = 0.01;
constexpr double kPi = 3.14159265358979323846;

// Weighs the four control points with the Bernstein polynomials: t = 0 gives p[0], t = 1 gives
// p[3], and t = 0.5 weighs them 1/8, 3/8, 3/8, 1/8. The sum is formed in double and narrowed once,
// so rounding stays far below the tolerance.
PointF BezierAt(const BezierSegment& b, double t) {
  const auto p = b.Points();
  const double u = 1 - t;
  const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return PointF{static_cast<float>(w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x),
                static_cast<float>(w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y)};
}

void ExpectNear(PointF actual, PointF expected, const std::string& what, double tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The point of the ellipse inscribed in rect at polar angle degrees (y down).
PointF EllipseAtPolar(RectangleF rect, double degrees) {
  const double rx = rect.width / 2.0, ry = rect.height / 2.0;
  const double cx = rect.x + rx, cy = rect.y + ry;
  const double theta = degrees * kPi / 180;
  // The polar angle is not the ellipse's parameter unless rx equals ry, so it is converted first.
  // For rect {10, 20, 80, 30} at 30 degrees, rx = 40 and ry = 15 give eta of about 57 degrees and
  // the point (71.8, 47.6), which does lie at 30 degrees from the centre (50, 35).
  const double eta = std::atan2(std::sin(theta) / ry, std::cos(theta) / rx);
  return PointF{static_cast<float>(cx + rx * std::cos(eta)), static_cast<float>(cy + ry * std::sin(eta))};
}

// How far p lies off the ellipse, measured along the ray from the centre.
double OffEllipse(RectangleF rect, PointF p) {
  const double rx = rect.width / 2.0, ry = rect.height / 2.0;
  const double cx = rect.x + rx, cy = rect.y + ry;
  // Dividing by the radii maps the ellipse to a unit circle, where the ray from the centre through
  // p has the angle eta. The distance along that ray is at least the shortest distance to the
  // curve, so the check errs on the strict side. Both sides of rect must be nonzero.
  const double eta = std::atan2((p.y - cy) / ry, (p.x - cx) / rx);
  return std::hypot(p.x - (cx + rx * std::cos(eta)), p.y - (cy + ry * std::sin(eta)));
}

// Keeps the order of the segments but drops other kinds silently, so callers that expect nothing
// else compare the count with the figure's own. The pointers are borrowed: the path has to outlive
// them.
std::vector<const BezierSegment*> BeziersOf(const PathFigure& figure) {
  std::vector<const BezierSegment*> out;
  for (const auto& segment : figure.GetSegments()) {
    if (const auto* b = dynamic_cast<const BezierSegment*>(segment.get())) out.push_back(b);
  }
  return out;
}

// Checks that the cubics run along the ellipse of rect, and returns the signed polar
// angle they sweep about its centre (degrees; positive is clockwise on the page).
double CheckArcAndSweep(RectangleF rect, const std::vector<const BezierSegment*>& arc, const std::string& what) {
  const double cx = rect.x + rect.width / 2.0, cy = rect.y + rect.height / 2.0;
  double swept = 0;
  // NaN marks that there is no earlier sample yet, so the first point adds nothing to the sweep.
  // The value is carried from one cubic to the next, which makes a jump between two of them count
  // as well.
  double previous = std::numeric_limits<double>::quiet_NaN();
  for (const BezierSegment* b : arc) {
    for (int k = 0; k <= 16; ++k) {
      const PointF p = BezierAt(*b, k / 16.0);
      EXPECT_LT(OffEllipse(rect, p), kTolerance) << what << " sample " << k;
      const double angle = std::atan2(p.y - cy, p.x - cx);
      // Folds each step into -180 to 180 degrees, so crossing the cut of atan2 from 179 to -179
      // counts as +2 and not as -358. Summing small steps also tells a full turn (360) from no
      // turn (0), which the end points alone cannot.
      if (!std::isnan(previous)) swept += std::remainder(angle - previous, 2 * kPi);
      previous = angle;
    }
  }
  return swept * 180 / kPi;
}

// The expectations do not stop the test, but at(0) throws on a path without figures. The returned
// reference belongs to the path, so the path must be kept alive while it is used.
const PathFigure& OnlyFigure(const VectorPath& path) {
  EXPECT_EQ(path.FigureCount(), 1);
  EXPECT_EQ(path.fillMode, 0);
  return *path.GetFigures().at(0);
}

TEST(ShapePathsTest, ArcByPointsFollowsTheSweepRule) {
  const RectangleF rect{0, 0, 100, 100};
  const PointF start{100, 50}, end{50, 0};  // (right, centre y) to (centre x, top)
  struct Case {
    std::int32_t rule;
    double sweep;
    PointF through;  // a point only the arc of that direction passes
  };
  // From the right end to the top, rule 0 goes the long way through the bottom (50, 100), and
  // rules 1 and 2 go the short way through the upper right, about (85.4, 14.6). The signed sweep
  // and the point passed on the way are checked separately.
  const Case cases[] = {{0, 270, {50, 100}}, {1, -90, EllipseAtPolar(rect, -45)}, {2, -90, EllipseAtPolar(rect, -45)}};
  for (const Case& c : cases) {
    const std::string what = "rule " + std::to_string(c.rule);
    auto path = ShapePaths::ArcByPoints(rect, start, end, c.rule);
    const PathFigure& figure = OnlyFigure(*path);
    EXPECT_FALSE(figure.IsClosed()) << what;
    const auto arc = BeziersOf(figure);
    // Equal counts prove that BeziersOf skipped nothing, so the arc has no connecting line in it.
    ASSERT_EQ(arc.size(), figure.GetSegments().size()) << what;
    EXPECT_NEAR(CheckArcAndSweep(rect, arc, what), c.sweep, 0.01) << what;
    ExpectNear(figure.GetEndPoint(true), start, what + " start");
    ExpectNear(figure.GetEndPoint(), end, what + " end");
    bool passes = false;
    for (const BezierSegment* b : arc) {
      // A cubic over a quarter of this circle is about 78.5 long, so 64 steps put the samples
      // about 1.2 apart and one of them falls within 1 of a point the arc really passes.
      for (int k = 0; k <= 64 && !passes; ++k)
        passes = std::hypot(BezierAt(*b, k / 64.0).x - c.through.x, BezierAt(*b, k / 64.0).y - c.through.y) < 1;
    }
    EXPECT_TRUE(passes) << what;
  }
  // Coinciding angles make the full ellipse, in quarter cubics (whose radial error,
  // 0.027% of the radius, stays below the tolerance on this smaller circle).
  auto full = ShapePaths::ArcByPoints({0, 0, 30, 30}, {30, 15}, {60, 15}, 0);
  // Both points lie straight to the right of the centre (15, 15), one on the circle and one beyond
  // it. Their angles are equal although the points differ, and the result is a full turn rather
  // than an empty arc.
  EXPECT_NEAR(CheckArcAndSweep({0, 0, 30, 30}, BeziersOf(OnlyFigure(*full)), "full"), 360, 0.01);
}

TEST(ShapePathsTest, ArcsByAnglesAndEllipsesOnAnEllipse) {
  struct Case {
    RectangleF rect;
    double start, sweep;
  };
  // A full turn, a part of a flat ellipse, and a backward sweep from 200 to 65 degrees that
  // crosses the cut of atan2 at 180.
  const Case cases[] = {{{10, 20, 40, 30}, 0, 360}, {{10, 20, 80, 30}, 30, 100}, {{-50, -5, 100, 10}, 200, -135}};
  for (const Case& c : cases) {
    const std::string what = "start " + std::to_string(c.start) + " sweep " + std::to_string(c.sweep);
    auto path = ShapePaths::ArcByAngles(c.rect, c.start, c.sweep);
    const PathFigure& figure = OnlyFigure(*path);
    EXPECT_NEAR(CheckArcAndSweep(c.rect, BeziersOf(figure), what), c.sweep, 0.01) << what;
    // The angles are polar ones, as seen from the centre. On the 100 by 10 ellipse, taking them
    // for the ellipse's parameter would put both ends visibly elsewhere.
    ExpectNear(figure.GetEndPoint(true), EllipseAtPolar(c.rect, c.start), what + " start");
    ExpectNear(figure.GetEndPoint(), EllipseAtPolar(c.rect, c.start + c.sweep), what + " end");
  }
  auto ellipse = ShapePaths::Ellipse({10, 20, 40, 30});
  const PathFigure& figure = OnlyFigure(*ellipse);
  // The outline ends where it starts, at the right end (10 + 40, 20 + 15), yet the figure does not
  // carry the closed flag.
  EXPECT_FALSE(figure.IsClosed());
  EXPECT_NEAR(CheckArcAndSweep({10, 20, 40, 30}, BeziersOf(figure), "ellipse"), 360, 0.01);
  ExpectNear(figure.GetEndPoint(true), {50, 35}, "ellipse start");
  ExpectNear(figure.GetEndPoint(), {50, 35}, "ellipse end");
}

TEST(ShapePathsTest, PiesAndChordsSweepCounterclockwiseAndReturnToTheirStart) {
  const RectangleF rect{0, 0, 200, 100};
  const PointF centre{100, 50};
  // From the right end to the bottom: counterclockwise on the page is -270 degrees.
  const PointF start{300, 50}, end{100, 90};
  for (bool pie : {true, false}) {
    const std::string what = pie ? "pie" : "chord";
    auto path = pie ? ShapePaths::PieByPoints(rect, start, end) : ShapePaths::ChordByPoints(rect, start, end);
    const PathFigure& figure = OnlyFigure(*path);
    EXPECT_FALSE(figure.IsClosed()) << what;
    const auto arc = BeziersOf(figure);
    // One segment more than the arc's cubics: the polyline that leads back to the start.
    ASSERT_EQ(arc.size() + 1, figure.GetSegments().size()) << what;
    EXPECT_NEAR(CheckArcAndSweep(rect, arc, what), -270, 0.01) << what;
    // The given points only set directions from the centre (100, 50): (300, 50) lies outside the
    // ellipse and (100, 90) inside it, but the arc runs between the ellipse's own points (200, 50)
    // and (100, 100).
    ExpectNear(arc.front()->GetStartPoint(), {200, 50}, what + " arc start");
    ExpectNear(arc.back()->GetEndPoint(), {100, 100}, what + " arc end");
    const auto* back = dynamic_cast<const PolylineSegment*>(figure.GetSegments().back().get());
    ASSERT_NE(back, nullptr) << what;
    const auto& points = back->Points().Items();
    // The way back lists only the points after the arc's end: the centre and the start for a pie,
    // the start alone for a chord.
    ASSERT_EQ(points.size(), pie ? 2u : 1u) << what;
    if (pie) ExpectNear(points[0], centre, what + " centre");
    ExpectNear(points.back(), {200, 50}, what + " back to start");
  }
  // The angle form: a quarter pie from 0 to 90 degrees.
  auto pie = ShapePaths::PieByAngles({0, 0, 100, 100}, 0, 90);
  const PathFigure& figure = OnlyFigure(*pie);
  EXPECT_NEAR(CheckArcAndSweep({0, 0, 100, 100}, BeziersOf(figure), "quarter"), 90, 0.01);
  ExpectNear(figure.GetEndPoint(true), {100, 50}, "quarter start");
  // The last point is the arc's start again, reached through the centre, and not the arc's end at
  // (50, 100).
  ExpectNear(figure.GetEndPoint(), {100, 50}, "quarter returns");
}

TEST(ShapePathsTest, RoundRectRunsClockwiseThroughItsCorners) {
  const RectangleF rect{10, 20, 100, 60};
  // The full width and height of the corner ellipse, not its radii. The radii are 10 and 5, so the
  // top line runs from x = 20 to 100 and the first corner ends at y = 25.
  const SizeF corner{20, 10};
  auto path = ShapePaths::RoundRect(rect, corner);
  const PathFigure& figure = OnlyFigure(*path);
  EXPECT_FALSE(figure.IsClosed());
  // Each side's line, then the corner arc after it, with the corner ellipse's rectangle.
  struct Side {
    PointF from, to;
    RectangleF cornerRect;
    PointF arcEnd;
  };
  const Side sides[] = {{{20, 20}, {100, 20}, {90, 20, 20, 10}, {110, 25}},
                        {{110, 25}, {110, 75}, {90, 70, 20, 10}, {100, 80}},
                        {{100, 80}, {20, 80}, {10, 70, 20, 10}, {10, 75}},
                        {{10, 75}, {10, 25}, {10, 20, 20, 10}, {20, 20}}};
  const auto& segments = figure.GetSegments();
  // One index walks through all segments, so the lines and corners must come in exactly the order
  // of sides, with nothing in between.
  std::size_t s = 0;
  for (const Side& side : sides) {
    ASSERT_LT(s, segments.size());
    const auto* line = dynamic_cast<const PolylineSegment*>(segments[s++].get());
    ASSERT_NE(line, nullptr);
    ExpectNear(line->GetStartPoint(), side.from, "line start");
    ExpectNear(line->GetEndPoint(), side.to, "line end");
    std::vector<const BezierSegment*> arc;
    // Takes cubics up to the next line, since a corner may consist of more than one. The first
    // segment that is no cubic is left for the next side.
    while (s < segments.size()) {
      const auto* b = dynamic_cast<const BezierSegment*>(segments[s].get());
      if (!b) break;
      arc.push_back(b);
      ++s;
    }
    ASSERT_FALSE(arc.empty());
    EXPECT_NEAR(CheckArcAndSweep(side.cornerRect, arc, "corner"), 90, 0.01);
    ExpectNear(arc.front()->GetStartPoint(), side.to, "arc start");
    ExpectNear(arc.back()->GetEndPoint(), side.arcEnd, "arc end");
  }
  // Nothing follows the last corner, which already ended at the first line's start (20, 20).
  EXPECT_EQ(s, segments.size());

  // A zero corner side gives the plain rectangle, closed; a NaN corner is not zero.
  for (SizeF flat : {SizeF{0, 10}, SizeF{20, 0}}) {
    auto plain = ShapePaths::RoundRect(rect, flat);
    const PathFigure& f = OnlyFigure(*plain);
    EXPECT_TRUE(f.IsClosed());
    ASSERT_EQ(f.GetSegments().size(), 1u);
    const auto* corners = dynamic_cast<const PolylineSegment*>(f.GetSegments()[0].get());
    ASSERT_NE(corners, nullptr);
    // Four corners without a repeated first one; the closed flag supplies the last side.
    EXPECT_EQ(corners->Points().Count(), 4);
  }
  auto nan = ShapePaths::RoundRect(rect, {std::numeric_limits<float>::quiet_NaN(), 10});
  // NaN compares unequal to zero, so the rounded form with its open figure is built. Its
  // coordinates cannot be compared in a useful way, hence only the flag is looked at.
  EXPECT_FALSE(OnlyFigure(*nan).IsClosed());
}

// A cardinal spline segment as the Hermite curve it is: tangents t * (next - previous)
// at both ends, evaluated at s.
PointF HermiteAt(PointF p1, PointF p2, PointF m1, PointF m2, double s) {
  // The Hermite basis: at s = 0 only h00 is 1 and gives p1, at s = 1 only h01 is 1 and gives p2.
  // Halfway the weights are 0.5 for both points and 0.125 and -0.125 for the two tangents.
  const double h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
  const double h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
  return PointF{static_cast<float>(h00 * p1.x + h10 * m1.x + h01 * p2.x + h11 * m2.x),
                static_cast<float>(h00 * p1.y + h10 * m1.y + h01 * p2.y + h11 * m2.y)};
}

// At an open end the caller passes the end point itself in place of the missing neighbour. Between
// (0, 0) and (100, 0) a tension of 0.5 gives (50, 0).
PointF Tangent(PointF before, PointF after, float tension) {
  return PointF{(after.x - before.x) * tension, (after.y - before.y) * tension};
}

// Needs one tangent per knot and expects one cubic per gap between knots. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void ExpectSplineMatchesHermite(const PathFigure& figure, const std::vector<PointF>& knots,
                                const std::vector<PointF>& tangents, const std::string& what) {
  const auto cubics = BeziersOf(figure);
  ASSERT_EQ(cubics.size(), knots.size() - 1) << what;
  ASSERT_EQ(figure.GetSegments().size(), cubics.size()) << what;
  for (std::size_t i = 0; i < cubics.size(); ++i) {
    // Two cubics that agree at four parameter values are the same curve, so five samples cover the
    // whole segment, not just its ends.
    for (double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      ExpectNear(BezierAt(*cubics[i], s), HermiteAt(knots[i], knots[i + 1], tangents[i], tangents[i + 1], s),
                 what + " segment " + std::to_string(i) + " at " + std::to_string(s));
    }
  }
}

TEST(ShapePathsTest, OpenCardinalSplineIsTheHermiteCurveThroughItsPoints) {
  const std::vector<PointF> p{{0, 0}, {50, 50}, {100, 0}, {150, 50}, {200, 20}};
  // Tension 0 makes the tangents vanish, and the spline then runs straight from point to point.
  for (float tension : {0.5f, 1.0f, 0.0f}) {
    const std::string what = "tension " + std::to_string(tension);
    // All of it: the end tangents reach only inwards.
    auto whole = ShapePaths::CardinalSpline(p, 0, 4, tension);
    // The count is one of segments, not points: 0 and 4 take in the five points. At tension 0.5
    // the first tangent is (25, 25), half the way from p[0] to p[1].
    ExpectSplineMatchesHermite(
        OnlyFigure(*whole), p,
        {Tangent(p[0], p[1], tension), Tangent(p[0], p[2], tension), Tangent(p[1], p[3], tension),
         Tangent(p[2], p[4], tension), Tangent(p[3], p[4], tension)},
        what);
    // An inner window keeps the neighbours outside it for its tangents.
    auto inner = ShapePaths::CardinalSpline(p, 1, 2, tension);
    // Start 1 and count 2 cover p[1] to p[3]. At tension 0.5 the first tangent is (50, 0), from
    // p[0] to p[2]; treating p[1] as an open end would give (25, -25) instead.
    ExpectSplineMatchesHermite(
        OnlyFigure(*inner), {p[1], p[2], p[3]},
        {Tangent(p[0], p[2], tension), Tangent(p[1], p[3], tension), Tangent(p[2], p[4], tension)}, what + " inner");
  }
}

TEST(ShapePathsTest, ClosedCardinalSplineWrapsAround) {
  const std::vector<PointF> p{{0, 0}, {100, 0}, {50, 80}};
  const float tension = 0.5f;
  auto path = ShapePaths::ClosedCardinalSpline(p, tension);
  const PathFigure& figure = OnlyFigure(*path);
  EXPECT_FALSE(figure.IsClosed());
  // Three points make three cubics, the last one back to p[0]. That knot has the same tangent at
  // both ends of the list, (25, -40) from p[2] to p[1], so the curve passes its seam without a
  // kink.
  ExpectSplineMatchesHermite(figure, {p[0], p[1], p[2], p[0]},
                             {Tangent(p[2], p[1], tension), Tangent(p[0], p[2], tension), Tangent(p[1], p[0], tension),
                              Tangent(p[2], p[1], tension)},
                             "closed");
  ExpectNear(figure.GetEndPoint(), p[0], "ends at its first point");

  // A single point still gives one segment, from the point to itself, while an empty list has no
  // point to start from and throws.
  auto single = ShapePaths::ClosedCardinalSpline(std::vector<PointF>{{5, 6}}, tension);
  ASSERT_EQ(OnlyFigure(*single).GetSegments().size(), 1u);
  ExpectNear(OnlyFigure(*single).GetEndPoint(), {5, 6}, "single");
  EXPECT_THROW(ShapePaths::ClosedCardinalSpline(std::vector<PointF>{}, tension), IndexOutOfRangeException);
}

TEST(ShapePathsTest, SplineIndicesFromRecordsAreCheckedBeforeUse) {
  const std::vector<PointF> p{{0, 0}, {10, 0}, {20, 5}, {30, 0}};
  struct Case {
    std::int64_t first, count;
    bool valid;
  };
  // The largest value an unsigned 32-bit field can hold. It stays positive in the 64-bit
  // parameters instead of turning into -1.
  const std::int64_t big = std::numeric_limits<std::uint32_t>::max();
  // With four points a range is valid when first and count are not negative and first + count is
  // at most 3. So {3, 0} passes with no segments, {2, 2} would reach index 4, and {4, 0} starts
  // past the end. The sum in the last case overflows 64 bits, so it cannot be relied on for the
  // check.
  const Case cases[] = {
      {0, 3, true},      {3, 0, true},
      {1, 2, true},      {0, 4, false},
      {2, 2, false},     {4, 0, false},
      {-1, 1, false},    {0, -1, false},
      {big, 1, false},   {1, big, false},
      {big, big, false}, {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), false},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.first) + "+" + std::to_string(c.count);
    if (c.valid) {
      auto path = ShapePaths::CardinalSpline(p, c.first, c.count, 0.5f);
      EXPECT_EQ(OnlyFigure(*path).GetSegments().size(), static_cast<std::size_t>(c.count)) << what;
    } else {
      EXPECT_THROW(ShapePaths::CardinalSpline(p, c.first, c.count, 0.5f), IndexOutOfRangeException) << what;
    }
  }
  // Segment i joins points i and i + 1, so the last one among four points is 2.
  EXPECT_THROW(ShapePaths::CardinalSegment(p, 3, 0.5f), IndexOutOfRangeException);
  EXPECT_THROW(ShapePaths::CardinalSegment(p, -1, 0.5f), IndexOutOfRangeException);
}

TEST(ShapePathsTest, PolylinesAndBeziers) {
  const std::vector<PointF> a{{0, 0}, {10, 0}, {10, 10}};
  const std::vector<PointF> b{{20, 20}, {30, 20}};
  auto closed = ShapePaths::Polyline(a, true);
  EXPECT_TRUE(OnlyFigure(*closed).IsClosed());
  auto many = ShapePaths::PolyPolyline({a, b, {}}, false);
  // An empty list still gives a figure, which keeps the figures' indices in step with the lists.
  ASSERT_EQ(many->FigureCount(), 3);
  for (const auto& f : many->GetFigures()) EXPECT_FALSE(f->IsClosed());
  ExpectNear(many->GetFigures()[1]->GetEndPoint(true), {20, 20}, "second list");
  EXPECT_EQ(ShapePaths::PolyPolyline({}, true)->FigureCount(), 0);
  // Seven points: two cubics; an eighth, spare point is ignored.
  std::vector<PointF> bez{{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}, {7, 7}};
  auto curves = ShapePaths::Beziers(bez);
  EXPECT_EQ(OnlyFigure(*curves).GetSegments().size(), 2u);
  ExpectNear(OnlyFigure(*curves).GetEndPoint(), {6, 0}, "last cubic end");
}

// The path bracket of a real device context, so recorded points go through its page
// transform.
struct BracketFixture {
  // The members are initialised in the order they are declared: the image reads the stream, the
  // context takes the image, and the two references point into the context. Reordering them would
  // use objects before they exist.
  MemoryStream stream{testing::BuildEmf({})};
  MetafileImage image{stream};
  PlaybackContext context{image, true, nullptr};
  DeviceContext& dc = context.GetDeviceContext();
  PathBracket& bracket = dc.PathBracket;
};

TEST(PathBracketTest, ConnectedPolylinesShareAFigureAndGapsStartANewOne) {
  BracketFixture f;
  f.bracket.Begin();
  ASSERT_TRUE(f.bracket.IsOpen());
  f.bracket.AddPolyline(std::vector<PointF>{{0, 0}, {10, 0}});
  f.bracket.AddPolyline(std::vector<PointF>{{10, 0}, {10, 10}});   // continues
  f.bracket.AddPolyline(std::vector<PointF>{{20, 20}, {30, 20}});  // a gap
  f.bracket.CloseFigure();
  f.bracket.CloseFigure();  // nothing left to close: no empty figure
  f.bracket.End();
  EXPECT_FALSE(f.bracket.IsOpen());
  ASSERT_NE(f.bracket.finishedPath, nullptr);
  EXPECT_EQ(f.bracket.builtPath, nullptr);
  // The second polyline starts at (10, 0), where the first one ended, and joins its figure as
  // another segment. The third starts elsewhere and opens a new figure, so CloseFigure reaches
  // that one and the first stays open.
  const auto& figures = f.bracket.finishedPath->GetFigures();
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0]->GetSegments().size(), 2u);
  EXPECT_FALSE(figures[0]->IsClosed());
  EXPECT_TRUE(figures[1]->IsClosed());
  // The bracket has already ended here, and an empty list is refused all the same.
  EXPECT_THROW(f.bracket.AddPolyline(std::vector<PointF>{}), IndexOutOfRangeException);
  EXPECT_THROW(f.bracket.AddBeziers(std::vector<PointF>{}), IndexOutOfRangeException);
}

TEST(PathBracketTest, EndKeepsAnOpenFigureOpenUntilAllAreClosed) {
  BracketFixture f;
  f.bracket.Begin();
  f.bracket.AddBeziers(std::vector<PointF>{{0, 0}, {5, 5}, {10, 5}, {15, 0}});
  f.bracket.StartFigure();
  f.bracket.AddPolyline(std::vector<PointF>{{40, 40}, {50, 40}, {50, 50}});
  f.bracket.End();
  ASSERT_EQ(f.bracket.finishedPath->FigureCount(), 2);
  for (const auto& figure : f.bracket.finishedPath->GetFigures()) EXPECT_FALSE(figure->IsClosed());
  EXPECT_NE(dynamic_cast<BezierSegment*>(f.bracket.finishedPath->GetFigures()[0]->GetSegments()[0].get()), nullptr);
  // Works on the finished path, after End, and closes the figures that End left open.
  f.bracket.CloseAllFigures();
  for (const auto& figure : f.bracket.finishedPath->GetFigures()) EXPECT_TRUE(figure->IsClosed());
  // A second BEGINPATH discards; ABORTPATH keeps nothing.
  f.bracket.Begin();
  EXPECT_EQ(f.bracket.finishedPath, nullptr);
  f.bracket.AddPolyline(std::vector<PointF>{{1, 1}, {2, 2}});
  f.bracket.Begin();
  // The polyline recorded before the second Begin is gone. The finished path is therefore empty
  // but not null, unlike after Abort.
  f.bracket.End();
  EXPECT_EQ(f.bracket.finishedPath->FigureCount(), 0);
  f.bracket.Abort();
  EXPECT_EQ(f.bracket.finishedPath, nullptr);
  EXPECT_FALSE(f.bracket.IsOpen());
}

TEST(PathBracketTest, PointsAreRecordedInDeviceSpaceAndMapBackExactly) {
  BracketFixture f;
  PageTransform& page = f.dc.GetPageTransform();
  // GDI ignores window and viewport extents in its fixed mapping modes, so the mode is set before
  // them.
  page.SetMapMode(kMapAnisotropic);
  page.SetWindowExt({100, 100});
  page.SetViewportExt({200, -100});
  page.SetViewportOrg({0, 300});
  const std::vector<PointF> rect{{10, 20}, {60, 20}, {60, 50}, {10, 50}};
  f.bracket.Begin();
  f.bracket.AddPolyline(rect);
  f.bracket.End();
  ASSERT_EQ(f.bracket.finishedPath->FigureCount(), 1);
  const auto* recorded =
      dynamic_cast<PolylineSegment*>(f.bracket.finishedPath->GetFigures()[0]->GetSegments()[0].get());
  ASSERT_NE(recorded, nullptr);
  const auto& device = recorded->Points().Items();
  ASSERT_EQ(device.size(), rect.size());
  const auto inverse = page.GetTransform()->Invert();
  ASSERT_NE(inverse, nullptr);
  for (std::size_t i = 0; i < rect.size(); ++i) {
    // The extents and the origin give x * 2 and 300 - y: (10, 20) is recorded as (20, 280), and
    // (10, 50) as (20, 250).
    ExpectNear(device[i], {rect[i].x * 2, 300 - rect[i].y}, "device point", 1e-4);
    ExpectNear(inverse->TransformPoint(device[i]), rect[i], "mapped back", 1e-4);
  }
  EXPECT_GT(device[0].y, device[3].y);  // upside down: the logical top edge is lower
  EXPECT_LT(device[2].y, device[1].y);
}

TEST(PathBracketTest, SavedStateKeepsItsOwnCopy) {
  BracketFixture f;
  f.bracket.Begin();
  f.bracket.AddPolyline(std::vector<PointF>{{0, 0}, {1, 0}});
  // The polyline and the End that follow must not reach the saved state. Were the figure shared
  // with it, the restored one would hold two segments.
  ASSERT_TRUE(f.context.SaveState());
  f.bracket.AddPolyline(std::vector<PointF>{{1, 0}, {1, 1}});
  f.bracket.End();
  f.context.RestoreState();
  EXPECT_TRUE(f.bracket.IsOpen());
  EXPECT_EQ(f.bracket.finishedPath, nullptr);
  ASSERT_EQ(f.bracket.currentFigure->GetSegments().size(), 1u);
  // The restored bracket still maps through the device context's transform.
  f.bracket.AddPolyline(std::vector<PointF>{{5, 5}, {6, 6}});
  f.bracket.End();
  // (5, 5) does not continue from (1, 0), the end of the restored figure, so it starts a second
  // one.
  EXPECT_EQ(f.bracket.finishedPath->FigureCount(), 2);
}

}  // namespace
}  // namespace torvi::metafile
