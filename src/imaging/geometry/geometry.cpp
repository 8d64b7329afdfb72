/*
 * Measures distances, bounds, cubic curves and line crossings from points passed by value or as a
 * span. CubicBezierLength builds on the others, sampling with CubicBezierPoint and summing with
 * Distance.
 */
#include "imaging/geometry/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvi::imaging {

float Geometry::Distance(PointF a, PointF b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float squares = dx * dx + dy * dy;
  return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

RectangleF Geometry::BoundingRect(std::span<const PointF> points) {
  if (points.empty()) return RectangleF{};
  // Starting from the first point keeps the origin out of the result: (2, 3) and (5, 1) give x 2,
  // y 1, width 3, height 2.
  float minX = points[0].x, maxX = points[0].x;
  float minY = points[0].y, maxY = points[0].y;
  for (const PointF& p : points.subspan(1)) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return RectangleF{minX, minY, maxX - minX, maxY - minY};
}

PointF Geometry::CubicBezierPoint(PointF p0, PointF p1, PointF p2, PointF p3, double t) {
  const double u = 1 - t;
  // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
  return PointF{static_cast<float>(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x),
                static_cast<float>(b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y)};
}

double Geometry::CubicBezierCurvature(PointF p0, PointF p1, PointF p2, PointF p3, double t) {
  const double u = 1 - t;
  // The d values weight the points for the first derivative, the s values for the second. The
  // curvature is the size of their cross product over the cubed speed, so it carries no turning
  // direction.
  const double d0 = -3 * u * u, d1 = 3 * u * (1 - 3 * t), d2 = 3 * t * (2 - 3 * t), d3 = 3 * t * t;
  const double s0 = 6 * u, s1 = -6 * (2 - 3 * t), s2 = 6 * (1 - 3 * t), s3 = 6 * t;
  const double x1 = d0 * p0.x + d1 * p1.x + d2 * p2.x + d3 * p3.x;
  const double y1 = d0 * p0.y + d1 * p1.y + d2 * p2.y + d3 * p3.y;
  const double x2 = s0 * p0.x + s1 * p1.x + s2 * p2.x + s3 * p3.x;
  const double y2 = s0 * p0.y + s1 * p1.y + s2 * p2.y + s3 * p3.y;
  return std::fabs(x1 * y2 - y1 * x2) / std::pow(x1 * x1 + y1 * y1, 1.5);
}

double Geometry::CubicBezierLength(PointF p0, PointF p1, PointF p2, PointF p3) {
  double length = 0;
  PointF previous = p0;
  // An integer counter makes the last t exactly 1, so the final chord ends at p3.
  for (int step = 1; step <= 10; ++step) {
    const PointF next = CubicBezierPoint(p0, p1, p2, p3, step / 10.0);
    length += Distance(previous, next);
    previous = next;
  }
  return length;
}

PointF Geometry::SegmentIntersection(PointF p1, PointF p2, PointF p3, PointF p4) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const PointF none{kNaN, kNaN};
  const float s = (p4.y - p3.y) / (p4.x - p3.x);
  const float r = (p2.y - p1.y) / (p2.x - p1.x);
  if (s == r) return none;
  const float den = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
  // Catches what the slope test misses: vertical lines running opposite ways have slopes of plus
  // and minus infinity, which differ.
  if (den == 0) return none;
  // ua is the position along p1-p2 and ub along p3-p4. For (0, 0), (1, 0) against (3, -1), (3, 1),
  // den is 2, ua 3 and ub 0.5, giving (3, 0).
  const float ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / den;
  const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / den;
  constexpr double kSlack = 1e-10;
  // ua has no upper bound: the first pair defines a ray.
  if (ua >= -kSlack && ub >= -kSlack && ub <= 1 + kSlack) {
    return PointF{p1.x + ua * (p2.x - p1.x), p1.y + ua * (p2.y - p1.y)};
  }
  return none;
}

}  // namespace torvi::imaging
