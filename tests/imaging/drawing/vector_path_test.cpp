// Vector paths, arcs and their bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "foundation/errors.h"
#include "imaging/drawing/bezier_bounds.h"
#include "imaging/drawing/elliptic_arc.h"
#include "imaging/drawing/path_bounds.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/geometry/geometry.h"

namespace torvi::imaging {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Largest relative deviation from the ellipse, sampled densely along every piece.
double MaxRadialError(const EllipticArc& arc) {
  const std::vector<PointF> points = arc.ToBezierPoints();
  const RectangleF r = arc.Rect();
  // A negative height still gives the right centre, and the sign of ry vanishes when v is squared.
  // Zero width or height would divide by zero, so callers must pass rectangles with some extent.
  const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
  const double rx = r.width / 2.0, ry = r.height / 2.0;
  double worst = 0;
  // Points come in separate groups of four. Writing the bound as i + 3 < size avoids unsigned
  // wrap-around on an empty list, for which the result is 0.
  for (std::size_t i = 0; i + 3 < points.size(); i += 4) {
    for (int s = 0; s <= 64; ++s) {
      const PointF p = Geometry::CubicBezierPoint(points[i], points[i + 1], points[i + 2], points[i + 3], s / 64.0);
      // Scales the ellipse to a unit circle, so the distance from 1 is a relative error whatever
      // the radii.
      const double u = (p.x - cx) / rx, v = (p.y - cy) / ry;
      worst = std::max(worst, std::fabs(std::sqrt(u * u + v * v) - 1));
    }
  }
  return worst;
}

// The polar angle of a point of the arc, unwrapped towards a reference angle.
double PolarDegrees(const EllipticArc& arc, PointF p, double near) {
  const PointF c = arc.Center();
  // atan2 answers between -180 and 180, so the result is moved by whole turns until it is within
  // 180 of the reference: -170 near 190 becomes 190. On a stretched ellipse this would differ from
  // the arc's own angle, which is why the callers use circles.
  double a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
  while (a - near > 180) a -= 360;
  while (a - near < -180) a += 360;
  return a;
}

TEST(EllipticArc, PieceCountsFollowTheSweep) {
  struct Case {
    double sweep;
    std::size_t pieces;
  };
  // Pieces span at most 45 degrees, so 90 needs two and 100 needs three. A full positive turn is
  // the exception with four, while -360 takes eight. Sweeps beyond a turn count as one full turn,
  // so 720 gives four.
  const Case cases[] = {
      {90, 2}, {360, 4}, {-360, 8}, {100, 3}, {45, 1}, {10, 1}, {0, 0}, {720, 4}, {-30, 1},
  };
  const RectangleF circle{-50, -50, 100, 100};
  for (const Case& c : cases) {
    const EllipticArc arc(circle, 30, c.sweep);
    const std::vector<PointF> points = arc.ToBezierPoints();
    EXPECT_EQ(points.size(), c.pieces * 4) << "sweep " << c.sweep;
    // A zero sweep yields no points, and front() and back() below need some.
    if (c.pieces == 0) continue;
    // Pieces are joined end to start, and the arc ends at start + sweep (mod 360).
    for (std::size_t i = 4; i < points.size(); i += 4) {
      // Compared exactly, not within a tolerance: neighbouring pieces must share the identical
      // joint, or a hairline gap could appear.
      EXPECT_EQ(points[i].x, points[i - 1].x);
      EXPECT_EQ(points[i].y, points[i - 1].y);
    }
    EXPECT_NEAR(PolarDegrees(arc, points.front(), 30), 30, 1e-3);
    // fmod keeps the sign and turns whole turns into zero, so 360, -360 and 720 are expected to
    // end back at 30.
    const double end = 30 + std::fmod(c.sweep, 360.0);
    EXPECT_NEAR(PolarDegrees(arc, points.back(), end), end, 1e-3) << "sweep " << c.sweep;
  }
  // A 100-degree arc is 45 + 45 + 10.
  const std::vector<PointF> hundred = EllipticArc(circle, 0, 100).ToBezierPoints();
  // Indexes 3 and 7 are the last points of the first and second pieces.
  EXPECT_NEAR(PolarDegrees(EllipticArc(circle, 0, 100), hundred[3], 45), 45, 1e-3);
  EXPECT_NEAR(PolarDegrees(EllipticArc(circle, 0, 100), hundred[7], 90), 90, 1e-3);
}

TEST(EllipticArc, FlatRectanglesAndBadSweepsGiveNoCurves) {
  // With zero width the angles 33 and 120 are ignored. The result is one curve lying on the
  // vertical line from (1, 2) to (1, 10).
  const std::vector<PointF> line = EllipticArc(RectangleF{1, 2, 0, 8}, 33, 120).ToBezierPoints();
  ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(line[0].x, 1);
  EXPECT_EQ(line[1].y, 2);
  EXPECT_EQ(line[2].x, 1);
  EXPECT_EQ(line[3].y, 10);
  EXPECT_TRUE(EllipticArc(RectangleF{0, 0, 10, 10}, 0, std::nan("")).ToBezierPoints().empty());
  // Infinite sweeps act as a full turn in their direction: four pieces of four points forwards,
  // eight pieces backwards. NaN gives no points at all.
  EXPECT_EQ(EllipticArc(RectangleF{0, 0, 10, 10}, 0, INFINITY).ToBezierPoints().size(), 16u);
  EXPECT_EQ(EllipticArc(RectangleF{0, 0, 10, 10}, 0, -INFINITY).ToBezierPoints().size(), 32u);
}

TEST(EllipticArc, RadialErrorStaysBelowThreeHundredthsOfAPercent) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> size(0.5f, 400);
  std::uniform_real_distribution<float> place(-300, 300);
  std::uniform_real_distribution<double> angle(-720, 720);
  const double sweeps[] = {360, -360, 400, 720, -1000, 90, -45, 1};
  for (int i = 0; i < 300; ++i) {
    // Every fifth rectangle has a negative height. Since 5 and 8 share no factor, each listed
    // sweep meets both signs. Sizes start at 0.5, which keeps the radii away from zero.
    const RectangleF r{place(rng), place(rng), size(rng), i % 5 == 0 ? -size(rng) : size(rng)};
    // The first 240 rounds go through the listed sweeps 30 times each; the last 60 use random
    // ones.
    const double sweep = i < 240 ? sweeps[i % 8] : angle(rng);
    const EllipticArc arc(r, angle(rng), sweep);
    EXPECT_LT(MaxRadialError(arc), 3e-4) << r.width << "x" << r.height << " sweep " << sweep;
  }
}

TEST(ArcBuilder, SweepDirections) {
  const RectangleF r{0, 0, 20, 20};  // centre (10, 10)
  // y grows downwards here, so south is at 90 degrees and a positive sweep runs from east to
  // south.
  const PointF east{20, 10}, south{10, 20}, west{0, 10};
  struct Case {
    PointF p1, p2;
    std::int32_t direction;
    double start, sweep;
  };
  // Direction 0 sweeps positively from p1 to p2 and 1 negatively; 2 takes the shorter way, and 7
  // behaves like 2. Equal points give +360 in every direction. For direction 1 from east to south
  // the start is 360, not 0, so that 360 - 270 lands on 90.
  const Case cases[] = {
      {east, south, 0, 0, 90}, {south, east, 0, 90, 270},  {east, south, 1, 360, -270}, {south, east, 1, 90, -90},
      {east, west, 2, 0, 180}, {south, east, 2, 90, -90},  {west, south, 2, 180, -90},  {west, south, 7, 180, -90},
      {east, east, 0, 0, 360}, {south, south, 1, 90, 360}, {west, west, 2, 180, 360},
  };
  for (const Case& c : cases) {
    const EllipticArc arc = ArcBuilder::FromRadialPoints(r, c.p1, c.p2, c.direction);
    EXPECT_NEAR(arc.StartAngle(), c.start, 1e-9) << c.direction;
    EXPECT_NEAR(arc.SweepAngle(), c.sweep, 1e-9) << c.direction;
    EXPECT_EQ(arc.Rect().width, 20);
  }
  EXPECT_EQ(EllipticArc::FromRadialPoints(r, east, south, 0).SweepAngle(), 90);
}

TEST(BezierBounds, TightBoundsContainTheCurveAndTouchItsExtremes) {
  // The height follows 30t(1 - t), which peaks at 7.5 for t = 0.5. A box around the control points
  // would be 10 high.
  const RectangleF arch = BezierBounds::Compute({0, 0}, {0, 10}, {10, 10}, {10, 0});
  EXPECT_FLOAT_EQ(arch.height, 7.5f);
  EXPECT_FLOAT_EQ(arch.width, 10);
  const RectangleF dot = BezierBounds::Compute({3, 4}, {3, 4}, {3, 4}, {3, 4});
  EXPECT_EQ(dot.x, 3);
  EXPECT_EQ(dot.width, 0);

  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coordinate(-100, 100);
  for (int i = 0; i < 500; ++i) {
    PointF p[4];
    for (PointF& q : p) q = PointF{coordinate(rng), coordinate(rng)};
    // Coinciding first points make the derivative zero at t = 0, so the search for extremes has to
    // cope with vanishing coefficients.
    if (i % 7 == 0) p[1] = p[0];  // degenerate derivative terms
    if (i % 11 == 0) p[2].y = p[1].y;
    const RectangleF box = BezierBounds::Compute(p[0], p[1], p[2], p[3]);
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (int s = 0; s <= 2000; ++s) {
      const PointF q = Geometry::CubicBezierPoint(p[0], p[1], p[2], p[3], s / 2000.0);
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
    constexpr float kSlack = 1e-3f;
    ASSERT_LE(box.x, minX + kSlack);
    ASSERT_LE(box.y, minY + kSlack);
    ASSERT_GE(box.x + box.width, maxX - kSlack);
    ASSERT_GE(box.y + box.height, maxY - kSlack);
    // Tight: the dense samples come within a sampling step of every side.
    constexpr float kStep = 0.05f;
    // The curve's ends are sampled exactly, and at an interior extreme the coordinate barely
    // changes, so 2000 steps come well within this margin.
    ASSERT_NEAR(box.x, minX, kStep);
    ASSERT_NEAR(box.y, minY, kStep);
    ASSERT_NEAR(box.x + box.width, maxX, kStep);
    ASSERT_NEAR(box.y + box.height, maxY, kStep);
  }
}

TEST(PathBounds, WidensByTheAmountAndKeepsFlatSides) {
  auto line = VectorPath::FromPoints({0, 5}, {10, 5});
  struct Case {
    bool keepFlatSides;
    RectangleF want;
  };
  // The line is flat in y, and an amount of 2 makes it 3 to 7 high either way. With the flag set
  // its x range stays 0 to 10; without it the range grows to -2 to 12, a width of 14.
  const Case cases[] = {{true, {0, 3, 10, 4}}, {false, {-2, 3, 14, 4}}};
  for (const Case& c : cases) {
    const RectangleF got = PathBounds::Compute(line.get(), 2, c.keepFlatSides);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
  }
  EXPECT_EQ(PathBounds::Compute(nullptr, 2, false).width, 0);

  // A closed figure counts its closing line; a curve counts its tight box.
  VectorPath path;
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(std::make_shared<BezierSegment>(PointF{0, 0}, PointF{0, 10}, PointF{10, 10}, PointF{10, 0}));
  figure->AddLine({10, 0}, {20, -5});
  figure->SetClosed(true);
  path.AddFigure(figure);
  const RectangleF box = PathBounds::Compute(&path, 0, false);
  EXPECT_FLOAT_EQ(box.y, -5);
  // From -5 at the end of the line to 7.5 at the top of the curve. Counting the curve's control
  // points would have given 15.
  EXPECT_FLOAT_EQ(box.height, 12.5f);
  EXPECT_FLOAT_EQ(box.width, 20);
}

TEST(PathFigure, BuildersAndEndPoints) {
  struct Case {
    std::size_t points;
    std::size_t segments;
  };
  // Consecutive curves share a point, so n curves need 3n + 1 points. Seven make two; with six,
  // the two points after the first curve are ignored; three are too few for any.
  const Case cases[] = {{7, 2}, {6, 1}, {4, 1}, {3, 0}, {0, 0}};
  for (const Case& c : cases) {
    std::vector<PointF> points(c.points);
    // x equals the index, so the end-point checks below show directly which point was used.
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = PointF{float(i), float(i * i)};
    const auto figure = PathFigure::FromBezierPoints(points);
    EXPECT_EQ(figure->GetSegments().size(), c.segments) << c.points;
    EXPECT_FALSE(figure->IsClosed());
    if (c.segments == 2) {
      EXPECT_EQ(figure->GetEndPoint(false).x, 6);  // the second piece starts at point 3
      EXPECT_EQ(figure->GetEndPoint(true).x, 0);
    }
  }
  PathFigure empty;
  EXPECT_EQ(empty.GetEndPoint(false).x, 0);
  EXPECT_THROW(empty.AddSegment(nullptr), ArgumentNullException);

  const auto rect = PathFigure::FromRectangle(1, 2, 3, 4);
  EXPECT_TRUE(rect->IsClosed());
  // The cast relies on FromRectangle storing a single polyline. It holds just the four corners,
  // with the last side coming from the closed flag; corner 2 is (1 + 3, 2 + 4).
  const auto& corners = static_cast<const PolylineSegment&>(*rect->GetSegments()[0]).Points();
  ASSERT_EQ(corners.Count(), 4);
  EXPECT_EQ(corners[2].x, 4);
  EXPECT_EQ(corners[2].y, 6);

  PathFigure arcs;
  // AddArc returns how many curve segments it appended: two for 90 degrees, none for an empty
  // sweep.
  EXPECT_EQ(arcs.AddArc(EllipticArc(RectangleF{0, 0, 10, 10}, 0, 90)), 2);
  EXPECT_EQ(arcs.AddArc(EllipticArc(RectangleF{0, 0, 10, 10}, 0, 0)), 0);
  EXPECT_EQ(arcs.GetSegments().size(), 2u);

  const auto quad = BezierSegment::FromQuadratic({0, 0}, {3, 6}, {6, 0});
  // A quadratic becomes a cubic by moving each end two thirds of the way to the control point: (0,
  // 0) towards (3, 6) gives (2, 4), and (6, 0) gives x = 4.
  EXPECT_FLOAT_EQ(quad->Points()[1].x, 2);
  EXPECT_FLOAT_EQ(quad->Points()[1].y, 4);
  EXPECT_FLOAT_EQ(quad->Points()[2].x, 4);
  const std::vector<PointF> four(4);
  // Four points hold a single piece, so asking beyond it must throw instead of reading past the
  // end.
  EXPECT_THROW(BezierSegment::FromArcPiece(four, 1), ArgumentOutOfRangeException);
}

TEST(PolylineSegment, RemoveNearDuplicates) {
  struct Case {
    std::vector<PointF> points;
    bool closed;
    std::vector<PointF> want;
  };
  // Of two neighbouring near-duplicates the later one survives, so 0 and 0.0005 leave 0.0005. A
  // closed outline also compares its last point with its first and drops the last.
  const Case cases[] = {
      {{{0, 0}, {0, 0.0005f}, {5, 5}}, false, {{0, 0.0005f}, {5, 5}}},
      {{{0, 0}, {5, 5}, {5, 5.0001f}}, false, {{0, 0}, {5, 5.0001f}}},
      {{{1, 1}, {1, 1}}, false, {{1, 1}, {1, 1}}},  // an open polyline keeps two
      {{{0, 0}, {5, 5}, {0, 0.0002f}}, true, {{0, 0}, {5, 5}}},
      {{{2, 2}, {2, 2}, {2, 2.0001f}}, true, {}},  // all coincide: empty
  };
  for (const Case& c : cases) {
    PolylineSegment segment{std::vector<PointF>(c.points)};
    segment.RemoveNearDuplicates(c.closed);
    ASSERT_EQ(segment.Points().Count(), static_cast<std::int32_t>(c.want.size()));
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      // Comparing y is enough, because the near-duplicates differ only there.
      EXPECT_EQ(segment.Points()[static_cast<std::int32_t>(i)].y, c.want[i].y);
    }
  }
  PolylineSegment none;
  EXPECT_EQ(none.GetStartPoint().x, 0);
  none.SetEndPoint({4, 4});  // does nothing on an empty polyline
  EXPECT_EQ(none.Points().Count(), 0);
  const auto odd = PolylineSegment::FromCoordinates(std::vector<float>{1, 2, 3, 4, 5});
  // Five numbers make two points; the unpaired fifth is dropped.
  EXPECT_EQ(odd->Points().Count(), 2);
  EXPECT_EQ(odd->GetEndPoint().y, 4);
}

TEST(VectorPath, TransformCloneAndWalk) {
  auto path = VectorPath::FromRectangle(0.1f, 0.2f, 0.3f, 0.7f);
  path->fillMode = 1;
  const auto before = path->Clone();
  Matrix2D identity;
  path->Transform(&identity);
  path->Transform(nullptr);
  // These references stay in use after the later shift, so the test depends on Transform changing
  // the points in place rather than replacing the segment.
  const auto& a = static_cast<const PolylineSegment&>(*path->GetFigures()[0]->GetSegments()[0]).Points();
  const auto& b = static_cast<const PolylineSegment&>(*before->GetFigures()[0]->GetSegments()[0]).Points();
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(PointF)), 0);  // bit for bit
  }
  EXPECT_EQ(before->fillMode, 1);

  Matrix2D shift;
  shift.Translate(10, 0, Matrix2D::kAppend);
  path->Transform(&shift);
  EXPECT_FLOAT_EQ(a[0].x, 10.1f);
  EXPECT_FLOAT_EQ(b[0].x, 0.1f);  // the clone is deep

  // Visitor results: a false from a segment stops the figure but not the path.
  struct Recorder final : PathVisitor {
    std::string log;
    bool stopAtBezier = false;
    VectorPath* mutate = nullptr;
    // When mutate is set, this adds a figure to the path while that path is being walked, to
    // provoke the exception expected at the end.
    bool BeginFigure(PathFigure&) override {
      log += "B";
      if (mutate != nullptr) mutate->AddFigure(std::make_shared<PathFigure>());
      return true;
    }
    // The comma operator appends the letter and then returns true, meaning carry on.
    bool EndFigure(PathFigure&) override { return log += "E", true; }
    bool VisitPolyline(PolylineSegment&) override { return log += "p", true; }
    bool VisitBezier(BezierSegment&) override { return log += "b", !stopAtBezier; }
  };
  VectorPath walk;
  auto first = std::make_shared<PathFigure>();
  first->AddLine({0, 0}, {1, 1});
  first->AddBeziers(std::vector<PointF>{{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  first->AddLine({4, 4}, {5, 5});
  walk.AddFigure(first);
  walk.AddFigure(PathFigure::FromRectangle(0, 0, 1, 1));
  Recorder recorder;
  recorder.stopAtBezier = true;
  walk.AcceptFigures(recorder);
  // The first figure logs B, p and b; the false from the curve then skips its last line and its
  // EndFigure. The second figure still runs in full as B, p, E.
  EXPECT_EQ(recorder.log, "BpbBpE");

  Recorder mutator;
  mutator.mutate = &walk;
  EXPECT_THROW(walk.AcceptFigures(mutator), InvalidOperationException);
}

}  // namespace
}  // namespace torvi::imaging
