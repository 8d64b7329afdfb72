#pragma once
// Builders that turn GDI shapes into paths of the drawing model: polylines, Beziers,
// arcs, chords, pies, ellipses, rounded rectangles and cardinal splines. Every builder
// returns a new path with fill rule 0 (the caller sets the fill rule). Rectangles are
// (x, y, width, height); angles are degrees, growing clockwise on the page (y down).
//
// No figure is marked closed except by Polyline and PolyPolyline when asked; pies and
// chords end where they begin, so they are closed by their geometry.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/values/geometry.h"
#include "imaging/drawing/vector_path.h"

namespace torvi::metafile {

class ShapePaths {
 public:
  using Path = std::unique_ptr<imaging::VectorPath>;

  // One figure holding one polyline segment of the points.
  static Path Polyline(std::span<const PointF> points, bool closed);
  // One figure per inner list, in order, each one polyline segment.
  static Path PolyPolyline(const std::vector<std::vector<PointF>>& lists, bool closed);
  // One figure: the first point starts it, the following ones are taken three at a time
  // as cubic segments (spare points at the end are ignored).
  static Path Beziers(std::span<const PointF> points);

  // The arc about the rectangle's centre from the angle of start to the angle of end.
  // sweepRule 0 turns clockwise, 1 counterclockwise, 2 the shorter way; coinciding
  // angles make a full turn.
  static Path ArcByPoints(RectangleF rect, PointF start, PointF end, std::int32_t sweepRule);
  static Path ArcByAngles(RectangleF rect, double startAngle, double sweepAngle);
  static Path Ellipse(RectangleF rect);
  // The counterclockwise arc, then straight to the centre and back to the arc's start.
  static Path PieByPoints(RectangleF rect, PointF start, PointF end);
  static Path PieByAngles(RectangleF rect, double startAngle, double sweepAngle);
  // The counterclockwise arc, then straight back to its start.
  static Path ChordByPoints(RectangleF rect, PointF start, PointF end);
  // corner: the full size of the corner ellipse. A zero corner width or height gives
  // the plain rectangle as one closed figure.
  static Path RoundRect(RectangleF rect, SizeF corner);

  // The four Bezier points of spline segment i (from points[i] to points[i + 1]).
  // IndexOutOfRangeException when points[i + 1] does not exist or i is negative.
  static std::array<PointF, 4> CardinalSegment(std::span<const PointF> points, std::int64_t i, float tension);
  // count segments starting at point first, one cubic each. IndexOutOfRangeException
  // unless 0 <= first, 0 <= count and first + count < points.size() (computed without
  // wrapping), so a hostile offset or segment count never reads past the points.
  static Path CardinalSpline(std::span<const PointF> points, std::int64_t first, std::int64_t count, float tension);
  // One segment per point, the last from the final point back to the first.
  // IndexOutOfRangeException for no points.
  static Path ClosedCardinalSpline(std::span<const PointF> points, float tension);
};

}  // namespace torvi::metafile
