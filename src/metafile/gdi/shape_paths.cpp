/*
 * Builds vector paths from GDI shape parameters, most of them as a single figure wrapped by
 * SingleFigure. Pies and chords share ArcWithReturn, which adds the straight way back after the
 * arc. Closed splines are reduced to open ones over a wrapped point list, open ones to cubic
 * segments from CardinalSegment, and those to a Bezier figure. The builders keep no state, and the
 * spline code checks its indexes before it reads a point.
 */
#include "metafile/gdi/shape_paths.h"

#include <algorithm>

#include "foundation/errors.h"
#include "imaging/drawing/elliptic_arc.h"

namespace torvi::metafile {

using imaging::EllipticArc;
using imaging::PathFigure;
using imaging::PolylineSegment;
using imaging::VectorPath;

namespace {

// The arc's angles are in degrees while PointAt takes radians.
constexpr double kDegreesToRadians = 0.017453292519943295;

ShapePaths::Path SingleFigure(std::shared_ptr<PathFigure> figure) {
  auto path = std::make_unique<VectorPath>();
  path->AddFigure(std::move(figure));
  return path;
}

// Copies the points, so the segment does not depend on the caller's buffer staying alive.
std::shared_ptr<PolylineSegment> PolylineOf(std::span<const PointF> points) {
  return std::make_shared<PolylineSegment>(std::vector<PointF>(points.begin(), points.end()));
}

// The arc's figure, then the straight part that closes it: through the centre for a
// pie, straight back to the start for a chord.
ShapePaths::Path ArcWithReturn(const EllipticArc& arc, bool throughCentre) {
  auto figure = std::make_shared<PathFigure>();
  figure->AddArc(arc);
  // Computed from the arc itself and not taken from the caller's radial point, which need not lie
  // on the ellipse.
  const PointF start = arc.PointAt(arc.StartAngle() * kDegreesToRadians);
  std::vector<PointF> back;
  if (throughCentre) back.push_back(arc.Center());
  back.push_back(start);
  figure->AddSegment(std::make_shared<PolylineSegment>(std::move(back)));
  return SingleFigure(std::move(figure));
}

[[noreturn]] void ThrowIndex() { throw IndexOutOfRangeException("Index was outside the bounds of the array."); }

}  // namespace

ShapePaths::Path ShapePaths::Polyline(std::span<const PointF> points, bool closed) {
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(PolylineOf(points));
  figure->SetClosed(closed);
  return SingleFigure(std::move(figure));
}

// An empty inner list still adds a figure, so figures and lists match one to one.
ShapePaths::Path ShapePaths::PolyPolyline(const std::vector<std::vector<PointF>>& lists, bool closed) {
  auto path = std::make_unique<VectorPath>();
  for (const auto& list : lists) {
    auto figure = std::make_shared<PathFigure>();
    figure->AddSegment(PolylineOf(list));
    figure->SetClosed(closed);
    path->AddFigure(std::move(figure));
  }
  return path;
}

ShapePaths::Path ShapePaths::Beziers(std::span<const PointF> points) {
  return SingleFigure(std::shared_ptr<PathFigure>(PathFigure::FromBezierPoints(points)));
}

ShapePaths::Path ShapePaths::ArcByPoints(RectangleF rect, PointF start, PointF end, std::int32_t sweepRule) {
  auto figure = std::make_shared<PathFigure>();
  figure->AddArc(EllipticArc::FromRadialPoints(rect, start, end, sweepRule));
  return SingleFigure(std::move(figure));
}

ShapePaths::Path ShapePaths::ArcByAngles(RectangleF rect, double startAngle, double sweepAngle) {
  auto figure = std::make_shared<PathFigure>();
  figure->AddArc(EllipticArc(rect, startAngle, sweepAngle));
  return SingleFigure(std::move(figure));
}

ShapePaths::Path ShapePaths::Ellipse(RectangleF rect) { return ArcByAngles(rect, 0, 360); }

ShapePaths::Path ShapePaths::PieByPoints(RectangleF rect, PointF start, PointF end) {
  return ArcWithReturn(EllipticArc::FromRadialPoints(rect, start, end, 1), true);
}

ShapePaths::Path ShapePaths::PieByAngles(RectangleF rect, double startAngle, double sweepAngle) {
  // The sweep is passed on as given, so its sign decides the direction, unlike PieByPoints, which
  // fixes it with rule 1.
  return ArcWithReturn(EllipticArc(rect, startAngle, sweepAngle), true);
}

ShapePaths::Path ShapePaths::ChordByPoints(RectangleF rect, PointF start, PointF end) {
  return ArcWithReturn(EllipticArc::FromRadialPoints(rect, start, end, 1), false);
}

ShapePaths::Path ShapePaths::RoundRect(RectangleF rect, SizeF corner) {
  const float cw = corner.width, ch = corner.height;
  // Without this a zero corner size would ask for arcs on an ellipse with no width or height.
  if (cw == 0 || ch == 0) return VectorPath::FromRectangle(rect);
  const float x = rect.x, y = rect.y;
  const float rx = cw / 2, ry = ch / 2;
  const float right = x + rect.width, bottom = y + rect.height;
  auto figure = std::make_shared<PathFigure>();
  // cx and cy are the top left of the corner ellipse's box, not its centre. The two points lie a
  // quarter turn apart, so rule 2, the shorter way, picks the 90 degree arc over the 270 degree
  // one.
  const auto arc = [&](float cx, float cy, PointF from, PointF to) {
    figure->AddArc(EllipticArc::FromRadialPoints(RectangleF{cx, cy, cw, ch}, from, to, 2));
  };
  // Runs clockwise on the page, each piece starting where the last one ended. For a rectangle (0,
  // 0, 100, 60) with corner (20, 10), the top edge goes from (10, 0) to (90, 0), and the first arc
  // uses the box (80, 0, 20, 10) to reach (100, 5). The last arc returns to (10, 0).
  figure->AddLine({x + rx, y}, {right - rx, y});
  arc(right - cw, y, {right - rx, y}, {right, y + ry});
  figure->AddLine({right, y + ry}, {right, bottom - ry});
  arc(right - cw, bottom - ch, {right, bottom - ry}, {right - rx, bottom});
  figure->AddLine({right - rx, bottom}, {x + rx, bottom});
  arc(x, bottom - ch, {x + rx, bottom}, {x, bottom - ry});
  figure->AddLine({x, bottom - ry}, {x, y + ry});
  arc(x, y, {x, y + ry}, {x + rx, y});
  return SingleFigure(std::move(figure));
}

std::array<PointF, 4> ShapePaths::CardinalSegment(std::span<const PointF> points, std::int64_t i, float tension) {
  // Signed, so that for no points n - 1 is -1 and every index is refused; an unsigned size would
  // wrap.
  const auto n = static_cast<std::int64_t>(points.size());
  if (i < 0 || i >= n - 1) ThrowIndex();
  // At the ends of the list a missing neighbour is replaced by the segment's own end point: p0
  // becomes p1, and p3 becomes p2.
  const PointF p0 = points[static_cast<std::size_t>(std::max<std::int64_t>(i - 1, 0))];
  const PointF p1 = points[static_cast<std::size_t>(i)];
  const PointF p2 = points[static_cast<std::size_t>(i + 1)];
  const PointF p3 = i + 2 > n - 1 ? p2 : points[static_cast<std::size_t>(i + 2)];
  const float t = tension;
  // The controls are p1 + t(p2 - p0) / 3 and p2 - t(p3 - p1) / 3. For x values 0, 3, 9, 12 and
  // tension 0.5, the middle segment gets controls at 4.5 and 7.5.
  return {p1, PointF{((p2.x - p0.x) * t + 3 * p1.x) / 3, ((p2.y - p0.y) * t + 3 * p1.y) / 3},
          PointF{(3 * p2.x - (p3.x - p1.x) * t) / 3, (3 * p2.y - (p3.y - p1.y) * t) / 3}, p2};
}

ShapePaths::Path ShapePaths::CardinalSpline(std::span<const PointF> points, std::int64_t first, std::int64_t count,
                                            float tension) {
  const auto n = static_cast<std::int64_t>(points.size());
  // Checked before anything is allocated: every segment needs its end point, so the
  // last segment index first + count - 1 must leave a point after it.
  if (first < 0 || count < 0 || first > n || count > n - first - 1) ThrowIndex();
  // Neighbouring segments share an end point, so count cubics need 3 * count + 1 points.
  std::vector<PointF> bezier(static_cast<std::size_t>(3 * count + 1));
  // The check above also refuses first == n here, since 0 > -1, so the point exists.
  if (count == 0) bezier[0] = points[static_cast<std::size_t>(first)];
  std::size_t k = 0;
  // Four points are copied at a stride of three; each segment's first point overwrites the equal
  // last point of the one before.
  for (std::int64_t i = first; i < first + count; ++i, k += 3) {
    const std::array<PointF, 4> segment = CardinalSegment(points, i, tension);
    std::copy(segment.begin(), segment.end(), bezier.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return Beziers(bezier);
}

ShapePaths::Path ShapePaths::ClosedCardinalSpline(std::span<const PointF> points, float tension) {
  const std::size_t n = points.size();
  // Must precede points[n - 1], whose index would wrap for an empty span.
  if (n == 0) ThrowIndex();
  std::vector<PointF> wrapped;
  wrapped.reserve(n + 3);
  // Points A, B, C become C, A, B, C, A, B. Segments 1 to 3 then run A-B, B-C and C-A, each with
  // its true neighbours, so the joint at A is as smooth as the others.
  wrapped.push_back(points[n - 1]);
  wrapped.insert(wrapped.end(), points.begin(), points.end());
  wrapped.push_back(points[0]);
  wrapped.push_back(points[n > 1 ? 1 : 0]);
  return CardinalSpline(wrapped, 1, static_cast<std::int64_t>(n), tension);
}

}  // namespace torvi::metafile
