/*
 * Walks a path with a visitor that takes the bounding rectangle of each polyline, Bezier segment
 * and closing edge, widens it and merges it into a running total. The widening is done per piece,
 * before the union, because only a piece's own rectangle tells whether that piece is flat.
 */
#include "imaging/drawing/path_bounds.h"

#include <algorithm>

#include "imaging/drawing/bezier_bounds.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/geometry/geometry.h"

namespace torvi::imaging {
namespace {

bool IsEmptyRect(const RectangleF& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

class BoundsVisitor final : public PathVisitor {
 public:
  BoundsVisitor(float amount, bool keepFlatSides) : amount_(amount), keepFlatSides_(keepFlatSides) {}

  RectangleF Bounds() const { return bounds_; }

  bool BeginFigure(PathFigure&) override { return true; }
  bool EndFigure(PathFigure& figure) override {
    if (figure.IsClosed() && !figure.GetSegments().empty()) {
      const PointF closing[2] = {figure.GetEndPoint(false), figure.GetEndPoint(true)};
      Add(Geometry::BoundingRect(closing));
    }
    return true;
  }
  bool VisitPolyline(PolylineSegment& segment) override {
    Add(Geometry::BoundingRect(&segment.Points()));
    return true;
  }
  bool VisitBezier(BezierSegment& segment) override {
    Add(BezierBounds::Compute(segment));
    return true;
  }

 private:
  void Add(RectangleF r) {
    const bool widenX = !(keepFlatSides_ && r.height == 0);
    const bool widenY = !(keepFlatSides_ && r.width == 0);
    if (widenX) {
      r.x -= amount_;
      r.width += 2 * amount_;
    }
    if (widenY) {
      r.y -= amount_;
      r.height += 2 * amount_;
    }
    // A total of all zeros is replaced rather than joined, so it does not stretch the bounds to
    // the origin.
    if (!hasBounds_ || IsEmptyRect(bounds_)) {
      bounds_ = r;
      hasBounds_ = true;
    } else if (!IsEmptyRect(r)) {
      bounds_ = Union(bounds_, r);
    }
  }

  float amount_;
  bool keepFlatSides_;
  RectangleF bounds_{};
  bool hasBounds_ = false;
};

}  // namespace

RectangleF PathBounds::Compute(VectorPath* path, float amount, bool keepFlatSides) {
  if (path == nullptr) return RectangleF{};
  BoundsVisitor visitor(amount, keepFlatSides);
  path->AcceptFigures(visitor);
  return visitor.Bounds();
}

}  // namespace torvi::imaging
