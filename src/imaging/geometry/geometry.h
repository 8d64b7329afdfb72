#pragma once
// Stateless plane geometry over float points: distances, bounding rectangles, cubic
// Bezier evaluation and a ray-segment intersection.

#include <span>

#include "foundation/collections/lists.h"
#include "foundation/values/geometry.h"

namespace torvi::imaging {

struct Geometry {
  static float Distance(PointF a, PointF b);
  static PointF AddPoints(PointF a, PointF b) { return PointF{a.x + b.x, a.y + b.y}; }

  // The smallest rectangle holding the points; no points give the empty rectangle.
  static RectangleF BoundingRect(std::span<const PointF> points);
  // An absent list gives the empty rectangle.
  static RectangleF BoundingRect(const PointList* points) {
    return points == nullptr ? RectangleF{} : BoundingRect(points->Items());
  }

  static PointF CubicBezierPoint(PointF p0, PointF p1, PointF p2, PointF p3, double t);
  static double CubicBezierCurvature(PointF p0, PointF p1, PointF p2, PointF p3, double t);
  // The length of the ten-chord polyline through the curve.
  static double CubicBezierLength(PointF p0, PointF p1, PointF p2, PointF p3);

  // Where the ray from p1 through p2 meets the segment p3-p4; (NaN, NaN) when it does
  // not or the two are parallel.
  static PointF SegmentIntersection(PointF p1, PointF p2, PointF p3, PointF p4);
};

}  // namespace torvi::imaging
