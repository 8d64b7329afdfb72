/*
 * Finds the box around a cubic Bezier by evaluating the curve wherever x or y can turn back. The
 * derivative roots of both coordinates go into one array, and the box then grows over the two end
 * points and the curve point at each root. Control points shape the curve but are not put into the
 * box themselves.
 */
#include "imaging/drawing/bezier_bounds.h"

#include <algorithm>
#include <cmath>

#include "imaging/drawing/vector_path.h"

namespace torvi::imaging {
namespace {

// Adds the roots in [0, 1] of the derivative of one coordinate.
void AddExtremeRoots(double p0, double c1, double c2, double p3, double* roots, int& count) {
  // Coefficients of the derivative a*t*t + b*t + c. Coordinates 0, 1, 1, 0 give a = 0, b = -6, c =
  // 3, so the linear branch adds t = 0.5, where the curve reaches 0.75.
  const double a = 3 * p3 - 9 * c2 + 9 * c1 - 3 * p0;
  const double b = 6 * c2 - 12 * c1 + 6 * p0;
  const double c = 3 * c1 - 3 * p0;
  const double d = b * b - 4 * a * c;
  auto add = [&](double t) {
    if (t >= 0 && t <= 1) roots[count++] = t;
  };
  // Without real roots the coordinate never turns, so the end points alone bound it.
  if (d < 0) return;
  if (a != 0) {
    const double root = std::sqrt(d);
    add((root - b) / (2 * a));
    // A zero discriminant means both roots coincide, so the second is skipped.
    if (d != 0) add((-root - b) / (2 * a));
  } else if (b != 0) {
    add(-c / b);
  }
}

double CurveAt(double p0, double c1, double c2, double p3, double t) {
  return p0 + 3 * (c1 - p0) * t + (3 * p0 - 6 * c1 + 3 * c2) * t * t + (p3 - 3 * c2 + 3 * c1 - p0) * t * t * t;
}

}  // namespace

RectangleF BezierBounds::Compute(PointF p0, PointF c1, PointF c2, PointF p3) {
  auto same = [](PointF a, PointF b) { return a.x == b.x && a.y == b.y; };
  if (same(p0, c1) && same(p0, c2) && same(p0, p3)) return RectangleF{p0.x, p0.y, 0, 0};
  // Each of the two calls adds at most two roots, so four slots are enough.
  double roots[4];
  int count = 0;
  AddExtremeRoots(p0.x, c1.x, c2.x, p3.x, roots, count);
  AddExtremeRoots(p0.y, c1.y, c2.y, p3.y, roots, count);
  float minX = 3.4028235e38f, minY = 3.4028235e38f;
  float maxX = -3.4028235e38f, maxY = -3.4028235e38f;
  auto take = [&](float x, float y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  take(p0.x, p0.y);
  take(p3.x, p3.y);
  for (int i = 0; i < count; ++i) {
    take(static_cast<float>(CurveAt(p0.x, c1.x, c2.x, p3.x, roots[i])),
         static_cast<float>(CurveAt(p0.y, c1.y, c2.y, p3.y, roots[i])));
  }
  return RectangleF{minX, minY, maxX - minX, maxY - minY};
}

RectangleF BezierBounds::Compute(const BezierSegment& segment) {
  const auto p = segment.Points();
  return Compute(p[0], p[1], p[2], p[3]);
}

}  // namespace torvi::imaging
