#pragma once
// An arc of the ellipse inscribed in a rectangle, its conversion to cubic Beziers, and
// the arc of the metafile arc, chord and pie records (built from two radial points).

#include <cstdint>
#include <vector>

#include "foundation/values/geometry.h"

namespace torvi::imaging {

class EllipticArc {
 public:
  EllipticArc() = default;
  // Angles in degrees from the positive x axis; positive angles turn towards +y.
  EllipticArc(RectangleF rect, double startAngle, double sweepAngle)
      : rect_(rect), startAngle_(startAngle), sweepAngle_(sweepAngle) {}

  RectangleF Rect() const { return rect_; }
  double StartAngle() const { return startAngle_; }
  double SweepAngle() const { return sweepAngle_; }

  PointF Center() const;
  // The ellipse parameter of the point where the ray at polar angle theta (radians)
  // meets the ellipse.
  double ParametricAngle(double theta) const;
  PointF PointAt(double theta) const;

  // Four points per cubic piece: start, control, control, end. A flat rectangle gives
  // one straight piece from its top-left to its bottom-right corner; a zero sweep gives
  // no pieces.
  std::vector<PointF> ToBezierPoints() const;

  // See ArcBuilder::FromRadialPoints.
  static EllipticArc FromRadialPoints(RectangleF rect, PointF p1, PointF p2, std::int32_t direction);

 private:
  void AppendPieces(std::vector<PointF>& out, double startDegrees, double lengthDegrees) const;

  RectangleF rect_{};
  double startAngle_ = 0;
  double sweepAngle_ = 0;
};

struct ArcBuilder {
  // The arc about the rectangle's centre from the angle of p1 to the angle of p2.
  // direction 0 sweeps with increasing angle (never negative), 1 with decreasing angle
  // (never positive), 2 takes the shorter way round, anything else the plain
  // difference. Coinciding angles give a full 360-degree arc.
  static EllipticArc FromRadialPoints(RectangleF rect, PointF p1, PointF p2, std::int32_t direction);
};

}  // namespace torvi::imaging
