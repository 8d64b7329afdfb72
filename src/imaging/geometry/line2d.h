#pragma once
// An infinite line in slope-intercept form and a segment that walks along it; used by
// path flattening, gradient rendering and text on lines.

#include <optional>

#include "foundation/values/geometry.h"

namespace torvi::imaging {

class Line2D {
 public:
  // Points closer than this in x make a vertical line.
  static constexpr float kVerticalTolerance = 0.001f;

  Line2D(PointF p1, PointF p2);

  float Slope() const { return slope_; }
  // For a vertical line, its x.
  float Intercept() const { return intercept_; }
  bool IsVertical() const { return vertical_; }

  float YAt(float x) const;
  bool IsAbove(PointF p) const;
  bool Contains(PointF p) const;
  // The perpendicular through p; absent when requireOnLine and p is not on this line.
  std::optional<Line2D> Perpendicular(PointF p, bool requireOnLine) const;
  // Moves d along the line from start; a positive d goes towards larger y (larger x on a
  // horizontal line). False when check is set and start is not on the line.
  bool PointAtDistance(PointF start, float d, PointF& out, bool check) const;

 protected:
  Line2D(float slope, float intercept, bool vertical) : slope_(slope), intercept_(intercept), vertical_(vertical) {}

 private:
  float slope_ = 0;
  float intercept_ = 0;
  bool vertical_ = false;
};

class Segment2D : public Line2D {
 public:
  Segment2D(PointF start, PointF end) : Line2D(start, end), start_(start), end_(end) {}

  PointF Start() const { return start_; }
  PointF End() const { return end_; }
  float Length() const;
  // The point d along the segment from its start; (0, 0) when d is negative or beyond
  // the end.
  PointF PointAtDistance(float d) const;

 private:
  mutable float length_ = -1;  // computed on first use
  PointF start_;
  PointF end_;
};

}  // namespace torvi::imaging
