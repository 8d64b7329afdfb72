// Lines, segments and the static plane helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "imaging/geometry/geometry.h"
#include "imaging/geometry/line2d.h"

namespace torvi::imaging {
namespace {

TEST(Line2D, VerticalLinesAndTolerances) {
  const Line2D nearlyVertical(PointF{0, 0}, PointF{0.0005f, 5});
  EXPECT_TRUE(nearlyVertical.IsVertical());
  EXPECT_EQ(nearlyVertical.Intercept(), 0);

  const Line2D sloped(PointF{0, 1}, PointF{1, 3});  // y = 2x + 1
  EXPECT_FALSE(sloped.IsVertical());
  EXPECT_FLOAT_EQ(sloped.Slope(), 2);
  EXPECT_FLOAT_EQ(sloped.Intercept(), 1);
  EXPECT_TRUE(sloped.Contains(PointF{1, 3.009f}));  // the sloped test allows 0.01
  EXPECT_FALSE(sloped.Contains(PointF{1, 3.02f}));
  const Line2D vertical(PointF{2, 0}, PointF{2, 10});
  EXPECT_FALSE(vertical.Contains(PointF{2.002f, 4}));  // the vertical one only 0.001
  EXPECT_TRUE(vertical.Contains(PointF{2.0005f, 4}));
  EXPECT_TRUE(vertical.IsAbove(PointF{3, 0}));
  EXPECT_TRUE(sloped.IsAbove(PointF{0, 2}));
  EXPECT_FALSE(sloped.IsAbove(PointF{0, 0}));
}

TEST(Line2D, Perpendiculars) {
  const Line2D sloped(PointF{0, 1}, PointF{1, 3});
  const auto normal = sloped.Perpendicular(PointF{1, 3}, true);
  ASSERT_TRUE(normal.has_value());
  EXPECT_FLOAT_EQ(normal->Slope(), -0.5f);
  EXPECT_TRUE(normal->Contains(PointF{1, 3}));
  EXPECT_FALSE(sloped.Perpendicular(PointF{1, 4}, true).has_value());
  // Without the check the foot of the perpendicular is the point of this line at p.x.
  EXPECT_TRUE(sloped.Perpendicular(PointF{1, 4}, false)->Contains(PointF{1, 3}));

  const Line2D vertical(PointF{2, 0}, PointF{2, 10});
  const auto horizontal = vertical.Perpendicular(PointF{2, 5}, true);
  ASSERT_TRUE(horizontal.has_value());
  EXPECT_FALSE(horizontal->IsVertical());
  EXPECT_EQ(horizontal->Slope(), 0);
  EXPECT_EQ(horizontal->YAt(100), 5);

  const Line2D flat(PointF{0, 7}, PointF{4, 7});
  const auto upright = flat.Perpendicular(PointF{3, 7}, true);
  ASSERT_TRUE(upright.has_value());
  EXPECT_TRUE(upright->IsVertical());
  EXPECT_EQ(upright->Intercept(), 3);
  EXPECT_FALSE(flat.Perpendicular(PointF{3, 8}, true).has_value());
}

TEST(Segment2D, PointAtDistanceWalksTowardsTheEnd) {
  struct Case {
    PointF start, end;
    float d;
    PointF want;
  };
  const Case cases[] = {
      {{0, 0}, {3, 4}, 2.5f, {1.5f, 2}},         // forwards, positive slope
      {{3, 4}, {0, 0}, 2.5f, {1.5f, 2}},         // backwards, positive slope
      {{0, 4}, {3, 0}, 2.5f, {1.5f, 2}},         // forwards, negative slope
      {{3, 0}, {0, 4}, 2.5f, {1.5f, 2}},         // backwards, negative slope
      {{1, 10}, {1, 0}, 4, {1, 6}},              // vertical, walking up
      {{0.0005f, 0}, {0, 10}, 4, {0.0005f, 4}},  // nearly vertical, walking down
      {{0, 0}, {3, 4}, 0, {0, 0}},               // zero is the start
      {{1, 1}, {4, 5}, 5, {4, 5}},               // the full length is the end
      {{1, 1}, {4, 5}, 5.5f, {0, 0}},            // beyond the end: (0, 0), not the end
      {{1, 1}, {4, 5}, -1, {0, 0}},
  };
  for (const Case& c : cases) {
    const Segment2D segment(c.start, c.end);
    const PointF got = segment.PointAtDistance(c.d);
    EXPECT_NEAR(got.x, c.want.x, 1e-5) << c.start.x << "," << c.start.y << " d " << c.d;
    EXPECT_NEAR(got.y, c.want.y, 1e-5) << c.start.x << "," << c.start.y << " d " << c.d;
  }
}

TEST(Geometry, BoundsBeziersAndIntersections) {
  EXPECT_EQ(Geometry::Distance(PointF{0, 0}, PointF{3, 4}), 5);
  const PointF sum = Geometry::AddPoints(PointF{1, 2}, PointF{3, 4});
  EXPECT_EQ(sum.x, 4);
  EXPECT_EQ(sum.y, 6);

  const RectangleF none = Geometry::BoundingRect(static_cast<const PointList*>(nullptr));
  EXPECT_EQ(none.width + none.height + none.x + none.y, 0);
  const PointList one(std::vector<PointF>{{3, 4}});
  const RectangleF single = Geometry::BoundingRect(&one);
  EXPECT_EQ(single.x, 3);
  EXPECT_EQ(single.y, 4);
  EXPECT_EQ(single.width, 0);
  const PointList many(std::vector<PointF>{{3, 4}, {-1, 7}, {5, -2}});
  const RectangleF box = Geometry::BoundingRect(&many);
  EXPECT_EQ(box.x, -1);
  EXPECT_EQ(box.y, -2);
  EXPECT_EQ(box.width, 6);
  EXPECT_EQ(box.height, 9);

  const PointF p0{0, 0}, p1{10.0f / 3, 0}, p2{20.0f / 3, 0}, p3{10, 0};
  EXPECT_NEAR(Geometry::CubicBezierLength(p0, p1, p2, p3), 10, 1e-5);
  const PointF mid = Geometry::CubicBezierPoint(p0, p1, p2, p3, 0.5);
  EXPECT_NEAR(mid.x, 5, 1e-5);
  EXPECT_EQ(Geometry::CubicBezierCurvature(p0, p1, p2, p3, 0.3), 0);
  // The cubic closest to a unit quarter circle bends by about 1 everywhere.
  const double k = 0.5522847498;
  EXPECT_NEAR(Geometry::CubicBezierCurvature({1, 0}, {1, float(k)}, {float(k), 1}, {0, 1}, 0.5), 1, 0.02);

  const PointF parallel = Geometry::SegmentIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2});
  EXPECT_TRUE(std::isnan(parallel.x) && std::isnan(parallel.y));
  // The first pair is a ray: a segment hit beyond p2 still counts.
  const PointF beyond = Geometry::SegmentIntersection({0, 0}, {1, 0}, {5, -1}, {5, 1});
  EXPECT_FLOAT_EQ(beyond.x, 5);
  EXPECT_FLOAT_EQ(beyond.y, 0);
  const PointF behind = Geometry::SegmentIntersection({0, 0}, {1, 0}, {-5, -1}, {-5, 1});
  EXPECT_TRUE(std::isnan(behind.x));
  const PointF missed = Geometry::SegmentIntersection({0, 0}, {1, 0}, {5, 1}, {5, 2});
  EXPECT_TRUE(std::isnan(missed.x));
}

}  // namespace
}  // namespace torvi::imaging
