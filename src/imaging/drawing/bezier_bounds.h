#pragma once
// Tight axis-aligned bounds of a cubic Bezier, from the roots of its derivative.

#include "foundation/values/geometry.h"

namespace torvi::imaging {

class BezierSegment;

struct BezierBounds {
  static RectangleF Compute(PointF p0, PointF c1, PointF c2, PointF p3);
  static RectangleF Compute(const BezierSegment& segment);
};

}  // namespace torvi::imaging
