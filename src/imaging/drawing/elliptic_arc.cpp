#include "imaging/drawing/elliptic_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/values/saturate.h"

namespace torvi::imaging {
namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kPi = std::numbers::pi;

}  // namespace

PointF EllipticArc::Center() const { return PointF{rect_.x + rect_.width / 2, rect_.y + rect_.height / 2}; }

double EllipticArc::ParametricAngle(double theta) const {
  const double rx = rect_.width / 2.0, ry = rect_.height / 2.0;
  return std::atan2(std::sin(theta) / ry, std::cos(theta) / rx);
}

PointF EllipticArc::PointAt(double theta) const {
  const double eta = ParametricAngle(theta);
  const PointF c = Center();
  return PointF{static_cast<float>(c.x + rect_.width / 2.0 * std::cos(eta)),
                static_cast<float>(c.y + rect_.height / 2.0 * std::sin(eta))};
}

std::vector<PointF> EllipticArc::ToBezierPoints() const {
  std::vector<PointF> points;
  if (rect_.width == 0 || rect_.height == 0) {
    const PointF a{rect_.x, rect_.y};
    const PointF b{rect_.x + rect_.width, rect_.y + rect_.height};
    points = {a, a, b, b};
    return points;
  }
  const double step = sweepAngle_ >= 360 ? 90 : 45;
  const double magnitude = std::fabs(sweepAngle_);
  // Saturating: a NaN sweep gives no pieces instead of an undefined count.
  std::int64_t pieces = TruncateSaturated<std::int64_t>(magnitude / step, 0, 1 << 20);
  if (std::fmod(sweepAngle_, step) != 0 && !std::isnan(sweepAngle_)) ++pieces;
  pieces = std::min<std::int64_t>(pieces, static_cast<std::int64_t>(360 / step));
  const double sign = sweepAngle_ < 0 ? -1 : 1;
  const double end = startAngle_ + sweepAngle_;
  double angle = startAngle_;
  points.reserve(static_cast<std::size_t>(pieces) * 4);
  for (std::int64_t i = 0; i < pieces; ++i) {
    const double length = sign * std::min(step, std::fabs(end - angle));
    AppendPieces(points, angle, length);
    angle += length;
  }
  return points;
}

// One piece of the arc, from startDegrees over lengthDegrees (at most 90). On an
// elongated ellipse a polar step of 45 or 90 degrees can span nearly 180 degrees of the
// ellipse parameter, so the piece is split further until no cubic spans more than 90
// degrees of it; circles and mild ellipses keep one cubic per piece.
void EllipticArc::AppendPieces(std::vector<PointF>& out, double startDegrees, double lengthDegrees) const {
  const double theta1 = startDegrees * kDegreesToRadians;
  const double theta2 = theta1 + lengthDegrees * kDegreesToRadians;
  const double eta1 = ParametricAngle(theta1);
  const double eta2 = ParametricAngle(theta2);
  // Polar and parametric angles share their quadrant, so a piece of at most 90 degrees
  // spans less than half a turn of the parameter: wrapping the difference into
  // [-pi, pi] recovers it.
  double span = std::remainder(eta2 - eta1, 2 * kPi);
  if (!std::isfinite(span)) span = 0;
  const int cubics = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / (kPi / 2) - 1e-9)));
  const double rx = rect_.width / 2.0, ry = rect_.height / 2.0;
  const PointF c = Center();
  const double delta = span / cubics;
  // The control distance 4/3 tan(delta / 4) keeps the radial error of a 90-degree cubic
  // below 0.03%.
  const double alpha = 4.0 / 3.0 * std::tan(delta / 4);
  for (int k = 0; k < cubics; ++k) {
    const double a = eta1 + delta * k;
    const double b = k == cubics - 1 ? eta2 : a + delta;
    const double x1 = c.x + rx * std::cos(a), y1 = c.y + ry * std::sin(a);
    const double x2 = c.x + rx * std::cos(b), y2 = c.y + ry * std::sin(b);
    out.push_back(PointF{static_cast<float>(x1), static_cast<float>(y1)});
    out.push_back(
        PointF{static_cast<float>(x1 - alpha * rx * std::sin(a)), static_cast<float>(y1 + alpha * ry * std::cos(a))});
    out.push_back(
        PointF{static_cast<float>(x2 + alpha * rx * std::sin(b)), static_cast<float>(y2 - alpha * ry * std::cos(b))});
    out.push_back(PointF{static_cast<float>(x2), static_cast<float>(y2)});
  }
}

EllipticArc EllipticArc::FromRadialPoints(RectangleF rect, PointF p1, PointF p2, std::int32_t direction) {
  return ArcBuilder::FromRadialPoints(rect, p1, p2, direction);
}

EllipticArc ArcBuilder::FromRadialPoints(RectangleF rect, PointF p1, PointF p2, std::int32_t direction) {
  const double cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
  double theta1 = std::atan2(p1.y - cy, p1.x - cx);
  double theta2 = std::atan2(p2.y - cy, p2.x - cx);
  double sweep = 0;
  switch (direction) {
    case 0:
      if (theta1 > theta2) theta2 += 2 * kPi;
      sweep = theta2 - theta1;
      break;
    case 1:
      if (theta1 < theta2) theta1 += 2 * kPi;
      sweep = theta2 - theta1;
      break;
    case 2:
      sweep = theta2 - theta1;
      if (sweep > kPi) sweep -= 2 * kPi;
      if (sweep < -kPi) sweep += 2 * kPi;
      break;
    default: sweep = theta2 - theta1; break;
  }
  const double sweepDegrees = sweep == 0 ? 360 : sweep * kRadiansToDegrees;
  return EllipticArc(rect, theta1 * kRadiansToDegrees, sweepDegrees);
}

}  // namespace torvi::imaging
