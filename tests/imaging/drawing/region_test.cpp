// Region: exact conversions, and random boolean combinations checked by membership and
// area (the polygon library orders vertices its own way, so vertex lists are not
// compared).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "imaging/drawing/region.h"

namespace torvi::imaging {
namespace {

using Polygon = std::vector<PointF>;

// Non-zero winding membership of a point in a set of closed polygons.
int WindingNumber(const std::vector<Polygon>& polygons, double x, double y) {
  // Counts edges crossed by a ray running from the point towards larger x. The vertical test is
  // half-open: an upward edge counts for a.y <= y < b.y, a downward one for b.y <= y < a.y. A
  // vertex lying exactly on the ray is therefore not counted twice, and horizontal edges add
  // nothing.
  int winding = 0;
  for (const Polygon& polygon : polygons) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The index wraps, so the closing edge is implied. A polygon that repeats its first point at
      // the end gets an extra edge of zero length, which changes nothing.
      const PointF a = polygon[i], b = polygon[(i + 1) % n];
      const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
      if (a.y <= y) {
        if (b.y > y && cross > 0) ++winding;
      } else if (b.y <= y && cross < 0) {
        --winding;
      }
    }
  }
  return winding;
}

std::vector<Polygon> FloatPolygons(const Region& region) {
  std::vector<Polygon> polygons;
  for (const RegionPolygon& polygon : region.Polygons()) {
    Polygon p;
    // Converts stored coordinates back to drawing units; at the scale of 10000 seen in the
    // expectations below, 50000 becomes 5.
    for (const RegionPoint& q : polygon) p.push_back(PointF{float(q.x / Region::kScale), float(q.y / Region::kScale)});
    polygons.push_back(std::move(p));
  }
  return polygons;
}

bool Inside(const Region& region, double x, double y) { return WindingNumber(FloatPolygons(region), x, y) != 0; }

// Shoelace sum over the polygons with their signs kept, so a hole wound against its outer outline
// subtracts: 36 - 4 = 32 in the Complement check below. Overlapping polygons wound the same way
// would count twice.
double SignedArea(const Region& region) {
  double area = 0;
  for (const RegionPolygon& polygon : region.Polygons()) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
      const RegionPoint a = polygon[i], b = polygon[(i + 1) % n];
      area += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
  }
  // The sum is twice the area, in squared storage units. A 3 by 4 rectangle is stored as 30000 by
  // 40000 and sums to 2.4e9; halving gives 1.2e9, and dividing by 10000 twice gives 12.
  return area / 2 / (Region::kScale * Region::kScale);
}

double Area(const Region& region) { return std::fabs(SignedArea(region)); }

double DistanceToSegment(double x, double y, PointF a, PointF b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // Projects the point onto the line through a and b, then clamps to the segment's ends. Random
  // outlines can repeat a vertex, and the zero-length case avoids dividing 0 by 0 there.
  double t = length == 0 ? 0 : ((x - a.x) * dx + (y - a.y) * dy) / length;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// An operand: its own outline (for the oracle) and how to build it as a region.
struct Shape {
  // For a rectangle, outline and rect must describe the same corners: Build uses rect, while
  // Contains and NearEdge read the outline.
  Polygon outline;
  bool isRect = false;
  RectangleF rect{};

  std::unique_ptr<Region> Build() const {
    if (isRect) return std::make_unique<Region>(rect);
    // The path route needs at least one vertex, and whole-number ones, because the region would
    // otherwise differ from the outline the oracle tests.
    sk::Path path;
    path.MoveTo(outline[0].x, outline[0].y);
    for (std::size_t i = 1; i < outline.size(); ++i) path.LineTo(outline[i].x, outline[i].y);
    path.Close();
    return std::make_unique<Region>(path);
  }
  bool Contains(double x, double y) const { return WindingNumber({outline}, x, y) != 0; }
  bool NearEdge(double x, double y) const {
    for (std::size_t i = 0; i < outline.size(); ++i) {
      // Combined regions store rounded crossing points, so very close to an edge the region and
      // the exact outline may rightly disagree. Points within 0.01 are left undecided.
      if (DistanceToSegment(x, y, outline[i], outline[(i + 1) % outline.size()]) < 0.01) return true;
    }
    return false;
  }
};

Shape RandomShape(std::mt19937& rng) {
  std::uniform_int_distribution<int> quarter(0, 80);  // quarter units over [0, 20]
  std::uniform_int_distribution<int> whole(0, 20);
  Shape shape;
  if (rng() % 2 == 0) {
    // Quarters are exact in a float and become whole multiples of 2500 in storage, so a rectangle
    // loses nothing when it is converted.
    const float x1 = quarter(rng) / 4.0f, x2 = quarter(rng) / 4.0f;
    const float y1 = quarter(rng) / 4.0f, y2 = quarter(rng) / 4.0f;
    shape.isRect = true;
    // A negative size flips the rectangle's orientation; it must not change its area.
    shape.rect = RectangleF{x1, y1, x2 - x1, y2 - y1};
    // Follows the same corner order as the signed rectangle. With x1 = 5 and x2 = 2 the width is
    // -3 and the outline runs backwards too. Equal coordinates give a flat shape that contains no
    // point.
    shape.outline = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  } else {
    // Whole-unit vertices: the path constructor drops fractions. Self-crossing
    // polygons are welcome; both sides use the non-zero rule.
    const int vertices = 3 + int(rng() % 4);
    for (int i = 0; i < vertices; ++i) shape.outline.push_back(PointF{float(whole(rng)), float(whole(rng))});
  }
  return shape;
}

TEST(RegionBooleans, RandomCombinationsMatchTheirFormulaOnAGrid) {
  std::mt19937 rng(1234);
  // The order matters: the first two values are the rectangle operations and the other five take a
  // region, and the random choice of op relies on that split.
  enum Op { kIntersectRect, kUnionRect, kIntersect, kUnion, kXor, kExclude, kComplement };
  int checkedPoints = 0;
  for (int combination = 0; combination < 2000; ++combination) {
    std::vector<Shape> shapes = {RandomShape(rng)};
    std::unique_ptr<Region> region = shapes[0].Build();
    // The oracle is a predicate that grows alongside the region; the shape is captured by value so
    // it outlives the loop step that made it.
    std::function<bool(double, double)> formula = [s = shapes[0]](double x, double y) { return s.Contains(x, y); };
    const int steps = 1 + int(rng() % 3);
    for (int step = 0; step < steps; ++step) {
      Shape operand = RandomShape(rng);
      // Rectangle operands use a rectangle overload about one time in three (0 or 1). Otherwise
      // the result is 2 to 6, so rectangles also go through the general operations.
      const int op = operand.isRect && rng() % 3 == 0 ? int(rng() % 2) : 2 + int(rng() % 5);
      const std::unique_ptr<Region> other = operand.Build();
      // The new formula must capture a copy of the old one. Capturing formula itself by reference
      // would make it call itself without end.
      auto before = formula;
      auto in = [operand](double x, double y) { return operand.Contains(x, y); };
      switch (op) {
        case kIntersectRect: region->IntersectRect(operand.rect); break;
        case kUnionRect: region->UnionRect(operand.rect); break;
        case kIntersect: region->Intersect(*other); break;
        case kUnion: region->Union(*other); break;
        case kXor: region->Xor(*other); break;
        case kExclude: region->Exclude(*other); break;
        case kComplement: region->Complement(*other); break;
      }
      switch (op) {
        case kIntersectRect:
        case kIntersect: formula = [=](double x, double y) { return before(x, y) && in(x, y); }; break;
        case kUnionRect:
        case kUnion: formula = [=](double x, double y) { return before(x, y) || in(x, y); }; break;
        case kXor: formula = [=](double x, double y) { return before(x, y) != in(x, y); }; break;
        case kExclude: formula = [=](double x, double y) { return before(x, y) && !in(x, y); }; break;
        // Complement is Exclude with the roles swapped: what remains is the operand minus the
        // region.
        case kComplement: formula = [=](double x, double y) { return in(x, y) && !before(x, y); }; break;
      }
      shapes.push_back(std::move(operand));
    }
    // Converted once per combination, since calling Inside would rebuild the polygons for every
    // grid point.
    const std::vector<Polygon> result = FloatPolygons(*region);
    // The grid reaches past the shapes' range of 0 to 20 on both sides, so points outside are
    // tested too. It has 25 rows of 24 points, 600 per combination and 1.2 million before
    // near-edge points are skipped.
    for (double y = -0.63; y < 21; y += 0.9) {
      for (double x = -0.41; x < 21; x += 0.9) {
        bool near = false;
        // The edges of a combined region lie along edges of its operands, so checking the
        // operands' outlines is enough.
        for (const Shape& s : shapes) near = near || s.NearEdge(x, y);
        if (near) continue;
        ++checkedPoints;
        ASSERT_EQ(WindingNumber(result, x, y) != 0, formula(x, y))
            << "combination " << combination << " at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_GT(checkedPoints, 500000);  // the grid really was sampled, not skipped
}

TEST(RegionBooleans, AreasObeyInclusionExclusion) {
  std::mt19937 rng(99);
  for (int i = 0; i < 300; ++i) {
    const Shape a = RandomShape(rng), b = RandomShape(rng);
    // Builds both operands afresh for each call, because the operation changes the region it is
    // called on.
    auto combined = [&](bool (Region::*op)(const Region&)) {
      auto region = a.Build();
      ((*region).*op)(*b.Build());
      return Area(*region);
    };
    // A self-crossing outline can have loops wound opposite ways, whose shoelace areas cancel, or
    // parts wound twice, which count double. The union with an empty rectangle resolves these
    // before measuring.
    auto alone = [](const Shape& s) {
      auto region = s.Build();
      region->Union(Region(RectangleF{}));  // normalised by the library, overlaps merged
      return Area(*region);
    };
    const double both = combined(&Region::Intersect), either = combined(&Region::Union);
    // Rounded crossing points shift edges slightly, so the identities hold only approximately.
    constexpr double kTolerance = 1e-3;
    EXPECT_NEAR(either, alone(a) + alone(b) - both, kTolerance) << i;
    EXPECT_NEAR(combined(&Region::Xor), either - both, kTolerance) << i;
    EXPECT_NEAR(combined(&Region::Exclude), alone(a) - both, kTolerance) << i;
  }
}

TEST(Region, ConstructorsStoreScaledCoordinates) {
  const Region plane;
  // The default region is a large finite square from -4194304 to 8388608 units, scaled by 10000.
  // The fifth point repeats the first.
  const RegionPolygon wantPlane = {{-41943040000, -41943040000},
                                   {83886080000, -41943040000},
                                   {83886080000, 83886080000},
                                   {-41943040000, 83886080000},
                                   {-41943040000, -41943040000}};
  ASSERT_EQ(plane.Polygons().size(), 1u);
  EXPECT_EQ(plane.Polygons()[0], wantPlane);
  EXPECT_EQ(plane.FillRule(), Region::kNonZero);
  EXPECT_EQ(plane.Log().back().kind, RegionLogEntry::kWholePlane);
  EXPECT_EQ(plane.PathMirror().Bounds(), (sk::Rect{-4194304, -4194304, 8388608, 8388608}));

  struct RoundCase {
    float x;
    std::int64_t left, right;
  };
  // Halves round away from zero: 0.03125 scales to 312.5 and becomes 313, and -0.03125 becomes
  // -313. The right edge is rounded by itself: 0.96875 gives 9687.5, then 9688.
  const RoundCase rounding[] = {{0.03125f, 313, 10313}, {-0.03125f, -313, 9688}};
  for (const RoundCase& c : rounding) {
    const Region r(RectangleF{c.x, 0, 1, 1});
    EXPECT_EQ(r.Polygons()[0][0].x, c.left) << c.x;
    EXPECT_EQ(r.Polygons()[0][1].x, c.right) << c.x;
    EXPECT_EQ(r.Log().back().kind, RegionLogEntry::kRectangle);
  }

  sk::Path path;
  path.MoveTo(0.6f, 0.6f);
  path.LineTo(10.4f, 0.6f);
  path.LineTo(10.4f, 10.4f);
  const Region fromPath(path);
  // Path coordinates lose their fraction before scaling, so 10.4 becomes 10 and then 100000. No
  // closing point is added, and the mirror below still holds the unrounded path.
  EXPECT_EQ(fromPath.Polygons()[0], (RegionPolygon{{0, 0}, {100000, 0}, {100000, 100000}}));
  const auto mirrored = fromPath.PathMirror().Points();
  EXPECT_TRUE(std::equal(mirrored.begin(), mirrored.end(), path.Points().begin(), path.Points().end()));
  EXPECT_EQ(fromPath.PathMirror().CountVerbs(), path.CountVerbs());

  // Fractions are dropped before scaling; NaN and huge values saturate.
  const sk::Point odd[] = {{0.9f, -1.5f}, {std::nanf(""), 3e38f}, {-3e38f, 2}};
  // Out-of-range path values stop at 2147483648 in magnitude before being multiplied by 10000, and
  // NaN becomes 0.
  EXPECT_EQ(Region::PointsToPolygon(odd, Region::kScale),
            (RegionPolygon{{0, -10000}, {0, 21474836480000}, {-21474836480000, 20000}}));
  const RegionPolygon huge = Region::RectToPolygon(-INFINITY, std::nanf(""), 1e30f, 0);
  // Rectangles saturate at a much higher limit than paths, 2^62 - 1 in storage units, applied
  // after scaling.
  EXPECT_EQ(huge[0].x, -0x3FFFFFFFFFFFFFFF);
  EXPECT_EQ(huge[0].y, 0);
  EXPECT_EQ(huge[1].x, 0x3FFFFFFFFFFFFFFF);
}

TEST(Region, TransformTruncates) {
  struct Case {
    sk::Matrix m;
    RegionPoint want;
  };
  // Each expectation is where the corner (1, 0), stored as 10000, ends up. A third of it is
  // 3333.33 and is cut to 3333; NaN times zero is still NaN and is stored as 0.
  const Case cases[] = {
      {sk::Matrix::Translate(0.5f, 0), {15000, 0}},
      {sk::Matrix::Scale(1.0f / 3, 1), {3333, 0}},
      {sk::Matrix::MakeAll(1, 0, 0, 0, 1, 0, 5, 5, 5), {10000, 0}},  // perspective ignored
      {sk::Matrix::Scale(INFINITY, std::nanf("")), {0x3FFFFFFFFFFFFFFF, 0}},
  };
  for (const Case& c : cases) {
    Region r(RectangleF{1, 0, 1, 1});
    r.Transform(c.m);
    EXPECT_EQ(r.Polygons()[0][0], c.want);
  }
  Region moved(RectangleF{0, 0, 2, 2});
  moved.Transform(sk::Matrix::Translate(10, 0));
  EXPECT_EQ(moved.PathMirror().Bounds(), (sk::Rect{10, 0, 12, 2}));
}

TEST(Region, ResetComplementXorAndPolygonArrays) {
  Region r(RectangleF{0, 0, 5, 5});
  r.Reset();
  // Reset leaves one polygon of five zero points, not an empty list, and replaces the earlier log.
  // The region stays usable, as the union that follows shows.
  EXPECT_EQ(r.Polygons()[0], RegionPolygon(5, RegionPoint{}));
  EXPECT_EQ(r.Log().size(), 1u);
  EXPECT_EQ(r.Log()[0].kind, RegionLogEntry::kReset);
  EXPECT_TRUE(r.PathMirror().IsEmpty());
  r.UnionRect(RectangleF{1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(Area(r), 12);

  Region self(RectangleF{0, 0, 4, 4});
  self.Xor(*self.Clone());
  EXPECT_EQ(Area(self), 0);
  Region same(RectangleF{0, 0, 4, 4});
  same.Xor(same);  // the operand is the region's own polygon set
  EXPECT_EQ(Area(same), 0);

  Region hole(RectangleF{2, 2, 2, 2});
  const Region outer(RectangleF{0, 0, 6, 6});
  hole.Complement(outer);
  EXPECT_DOUBLE_EQ(Area(hole), 32);
  EXPECT_TRUE(Inside(hole, 1, 1));
  EXPECT_FALSE(Inside(hole, 3, 3));
  EXPECT_DOUBLE_EQ(Area(outer), 36);  // unchanged
  // Being only an operand, the outer region keeps its five constructor points, closing point
  // included.
  EXPECT_EQ(outer.Polygons()[0].size(), 5u);

  const Region fresh(RectangleF{1, 1, 2, 2});
  const auto arrays = fresh.GetPolygons();
  ASSERT_EQ(arrays.size(), 1u);
  // GetPolygons appends the first point again. The constructor's five points already end with it,
  // so six come back; a combination result stores four and gives five.
  ASSERT_EQ(arrays[0].size(), 6u);
  EXPECT_EQ(arrays[0][0].x, arrays[0][4].x);
  EXPECT_EQ(arrays[0][0].x, arrays[0][5].x);
  Region combined(RectangleF{1, 1, 2, 2});
  combined.IntersectRect(RectangleF{0, 0, 10, 10});
  const auto after = combined.GetPolygons();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].size(), 5u);
  // A region from an empty path has one polygon without points; it combines as nothing.
  Region blank{sk::Path()};
  const auto blankArrays = blank.GetPolygons();
  ASSERT_EQ(blankArrays.size(), 1u);
  // Even a polygon without points gets a closing point, at zero, so callers see one point rather
  // than an empty array.
  ASSERT_EQ(blankArrays[0].size(), 1u);
  EXPECT_EQ(blankArrays[0][0].x, 0);
  blank.UnionRect(RectangleF{0, 0, 2, 3});
  EXPECT_DOUBLE_EQ(Area(blank), 6);
  // The path mirror follows the polygons: one move, then lines, no close.
  EXPECT_EQ(combined.PathMirror().CountPoints(), 4);
  EXPECT_EQ(combined.PathMirror().Bounds(), (sk::Rect{1, 1, 3, 3}));
}

TEST(Region, CombinationsKeepCollinearVertices) {
  sk::Path path;
  path.MoveTo(0, 0);
  path.LineTo(5, 0);
  path.LineTo(10, 0);
  path.LineTo(10, 10);
  path.LineTo(0, 10);
  Region region(path);
  // The rectangle encloses the whole path, so any change to the outline comes from the combination
  // itself. The point (5, 0) lies midway along a straight side and must survive as a fifth vertex.
  region.IntersectRect(RectangleF{-1, -1, 20, 20});
  ASSERT_EQ(region.Polygons().size(), 1u);
  const RegionPolygon& outline = region.Polygons()[0];
  EXPECT_EQ(outline.size(), 5u);
  EXPECT_NE(std::find(outline.begin(), outline.end(), RegionPoint{50000, 0}), outline.end());
}

TEST(Region, CloneKeepsLaterCombinations) {
  sk::Path path;
  path.AddRect(sk::Rect{0, 0, 10, 10});
  Region fromPath(path);
  fromPath.IntersectRect(RectangleF{0, 0, 5, 10});
  const auto clone = fromPath.Clone();
  // The intersection halves the 10 by 10 path. A clone rebuilt from the original path alone would
  // measure 100 instead of 50.
  EXPECT_DOUBLE_EQ(Area(*clone), 50);
  // Only the last step of the history is ever read, so only it is kept.
  ASSERT_EQ(clone->Log().size(), 1u);
  EXPECT_EQ(clone->Log().back().clipType, fromPath.Log().back().clipType);
  // The clone is independent of its source.
  fromPath.IntersectRect(RectangleF{0, 0, 1, 1});
  EXPECT_DOUBLE_EQ(Area(*clone), 50);

  Region plane;
  plane.IntersectRect(RectangleF{0, 0, 3, 3});
  // The same check for a region that began as the whole plane: the clone must carry the 3 by 3
  // result, not the plane.
  EXPECT_DOUBLE_EQ(Area(*plane.Clone()), 9);
}

}  // namespace
}  // namespace torvi::imaging
