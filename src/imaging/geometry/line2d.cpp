/*
 * Answers position questions about an endless line, kept as slope and intercept or, when vertical,
 * as a flag with its x in the intercept. Segment2D adds end points and uses the line to step along
 * itself.
 */
#include "imaging/geometry/line2d.h"

#include <cmath>

#include "imaging/geometry/geometry.h"

namespace torvi::imaging {

Line2D::Line2D(PointF p1, PointF p2) {
  if (std::fabs(p2.x - p1.x) < kVerticalTolerance) {
    vertical_ = true;
    intercept_ = p1.x;
  } else {
    slope_ = (p1.y - p2.y) / (p1.x - p2.x);
    intercept_ = p1.y - p1.x * slope_;
  }
}

float Line2D::YAt(float x) const { return vertical_ ? intercept_ : x * slope_ + intercept_; }

// Above means the greater y, or the greater x for a vertical line.
bool Line2D::IsAbove(PointF p) const { return vertical_ ? p.x > intercept_ : YAt(p.x) < p.y; }

bool Line2D::Contains(PointF p) const {
  if (vertical_) return std::fabs(intercept_ - p.x) < kVerticalTolerance;
  // The sloped test is coarser and is made in double precision.
  return std::fabs(static_cast<double>(p.y) - static_cast<double>(YAt(p.x))) < 0.01;
}

std::optional<Line2D> Line2D::Perpendicular(PointF p, bool requireOnLine) const {
  constexpr float kOnLine = 0.001f;
  if (vertical_) {
    if (requireOnLine && std::fabs(intercept_ - p.x) >= kOnLine) return std::nullopt;
    return Line2D(p, PointF{p.x + 1, p.y});
  }
  // The slopes multiply to -1. For y = 2x + 1 and p.x = 2 the new intercept is 2.5 * 2 + 1 = 6,
  // and -0.5 * 2 + 6 meets the line at y = 5.
  if (slope_ != 0) {
    if (requireOnLine && std::fabs(p.y - YAt(p.x)) >= kOnLine) return std::nullopt;
    // Through (p.x, YAt(p.x)) with slope -1/slope.
    return Line2D(-1 / slope_, (slope_ + 1 / slope_) * p.x + intercept_, false);
  }
  if (requireOnLine && std::fabs(intercept_ - p.y) >= kOnLine) return std::nullopt;
  return Line2D(0, p.x, true);
}

bool Line2D::PointAtDistance(PointF start, float d, PointF& out, bool check) const {
  if (check && !Contains(start)) return false;
  if (vertical_) {
    out = PointF{start.x, start.y + d};
    return true;
  }
  const double theta = std::atan(static_cast<double>(slope_));
  // The cosine is positive here, so flipping the sign on falling lines makes a positive d head for
  // greater y, as on vertical ones.
  const double e = slope_ < 0 ? -d : d;
  out = PointF{static_cast<float>(start.x + std::cos(theta) * e), static_cast<float>(start.y + std::sin(theta) * e)};
  return true;
}

float Segment2D::Length() const {
  // A negative length_ marks a length not computed yet.
  if (length_ < 0) length_ = Geometry::Distance(start_, end_);
  return length_;
}

PointF Segment2D::PointAtDistance(float d) const {
  if (d < 0) return PointF{};
  const float length = Length();
  if (d > length) return PointF{};
  // Tested before the end snap, so a zero-length segment returns its start.
  if (d == 0) return start_;
  if (std::fabs(length - d) < 0.001f) return end_;
  // The line steps towards greater y (greater x when level), so d is negated when the end lies the
  // other way, as from (0, 0) to (3, -3).
  const bool backwards = (!IsVertical() && Slope() >= 0 && end_.x < start_.x) ||
                         (!IsVertical() && Slope() < 0 && start_.x < end_.x) || (IsVertical() && start_.y > end_.y);
  PointF out;
  Line2D::PointAtDistance(start_, backwards ? -d : d, out, false);
  return out;
}

}  // namespace torvi::imaging
