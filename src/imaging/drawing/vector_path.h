#pragma once
// The geometry of the vector drawing model: a path is a list of figures, a figure a
// list of segments (cubic Beziers and polylines), and everything that reads a path does
// so through a PathVisitor.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/collections/lists.h"
#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/elliptic_arc.h"
#include "imaging/geometry/matrix2d.h"

namespace torvi::imaging {

class PathFigure;
class BezierSegment;
class PolylineSegment;

class PathVisitor {
 public:
  virtual ~PathVisitor() = default;
  virtual bool BeginFigure(PathFigure& figure) = 0;
  virtual bool EndFigure(PathFigure& figure) = 0;
  virtual bool VisitPolyline(PolylineSegment& segment) = 0;
  virtual bool VisitBezier(BezierSegment& segment) = 0;
};

class PathSegment : public Object {
 public:
  virtual bool Accept(PathVisitor& visitor) = 0;
  virtual void Transform(const Matrix2D& m) = 0;
  virtual PointF GetStartPoint() const = 0;
  virtual void SetStartPoint(PointF p) = 0;
  virtual PointF GetEndPoint() const = 0;
  virtual void SetEndPoint(PointF p) = 0;
  virtual std::shared_ptr<PathSegment> Clone() const = 0;
};

class BezierSegment final : public PathSegment {
 public:
  BezierSegment(PointF start, PointF control1, PointF control2, PointF end) : points_{start, control1, control2, end} {}
  // The cubic that draws the quadratic curve p0, c, p1.
  static std::shared_ptr<BezierSegment> FromQuadratic(PointF p0, PointF c, PointF p1);
  // Piece i of an arc point list (points 4i to 4i + 3); throws
  // ArgumentOutOfRangeException when the list has no such piece.
  static std::shared_ptr<BezierSegment> FromArcPiece(std::span<const PointF> arcPoints, std::int32_t piece);

  // Start, first control, second control, end.
  std::span<PointF, 4> Points() { return points_; }
  std::span<const PointF, 4> Points() const { return points_; }

  bool Accept(PathVisitor& visitor) override { return visitor.VisitBezier(*this); }
  void Transform(const Matrix2D& m) override;
  PointF GetStartPoint() const override { return points_[0]; }
  void SetStartPoint(PointF p) override { points_[0] = p; }
  PointF GetEndPoint() const override { return points_[3]; }
  void SetEndPoint(PointF p) override { points_[3] = p; }
  std::shared_ptr<PathSegment> Clone() const override { return std::make_shared<BezierSegment>(*this); }

 private:
  PointF points_[4];
};

class PolylineSegment final : public PathSegment {
 public:
  PolylineSegment() = default;
  explicit PolylineSegment(PointList points) : points_(std::move(points)) {}
  explicit PolylineSegment(std::vector<PointF> points) : points_(std::move(points)) {}
  // Reads (x, y) pairs; a trailing odd value is ignored.
  static std::shared_ptr<PolylineSegment> FromCoordinates(std::span<const float> coordinates);

  PointList& Points() { return points_; }
  const PointList& Points() const { return points_; }

  bool Accept(PathVisitor& visitor) override { return visitor.VisitPolyline(*this); }
  void Transform(const Matrix2D& m) override { m.TransformPoints(points_); }
  // The first and last vertex; (0, 0) for an empty polyline, where setting does nothing.
  PointF GetStartPoint() const override;
  void SetStartPoint(PointF p) override;
  PointF GetEndPoint() const override;
  void SetEndPoint(PointF p) override;
  std::shared_ptr<PathSegment> Clone() const override { return std::make_shared<PolylineSegment>(*this); }

  // Drops every vertex closer than 0.001 to its successor (for a closed polyline the
  // last vertex's successor is the first). An open polyline keeps at least two
  // vertices; a closed one can empty itself when all vertices coincide. from: where the
  // scan starts, for a list whose vertices before it are known to be apart already.
  void RemoveNearDuplicates(bool closed, std::int32_t from = 0);

 private:
  PointList points_;
};

class PathFigure final : public Object {
 public:
  using Segments = std::vector<std::shared_ptr<PathSegment>>;

  PathFigure() = default;
  static std::unique_ptr<PathFigure> FromRectangle(float x, float y, float width, float height);
  static std::unique_ptr<PathFigure> FromBezierPoints(std::span<const PointF> points);

  bool IsClosed() const { return closed_; }
  void SetClosed(bool closed) { closed_ = closed; }
  const Segments& GetSegments() const { return segments_; }
  // Throws ArgumentNullException for an absent segment.
  void AddSegment(std::shared_ptr<PathSegment> segment);
  void ClearSegments() { segments_.clear(); }

  // The four corners as one polyline; the closed flag does not change.
  void AddRectangle(RectangleF r);
  void AddLine(PointF a, PointF b);
  // One cubic per three points after the first; spare points at the end are ignored.
  void AddBeziers(std::span<const PointF> points);
  void AddBeziers(const PointList& points) { AddBeziers(points.Items()); }
  // Returns the number of cubic pieces appended.
  std::int32_t AddArc(const EllipticArc& arc);

  // first: the start of the first segment; otherwise the end of the last one. A figure
  // without segments gives (0, 0).
  PointF GetEndPoint(bool first = false) const;

  // BeginFigure, each segment, EndFigure; the first false stops the walk and is
  // returned (EndFigure is then not called).
  bool Accept(PathVisitor& visitor);
  void Transform(const Matrix2D& m);
  std::unique_ptr<PathFigure> Clone() const;

 private:
  Segments segments_;
  bool closed_ = false;
};

class VectorPath final : public Object {
 public:
  using Figures = std::vector<std::shared_ptr<PathFigure>>;

  VectorPath() = default;
  // One open figure: the straight line from a to b.
  static std::unique_ptr<VectorPath> FromPoints(PointF a, PointF b);
  static std::unique_ptr<VectorPath> FromRectangle(float x, float y, float width, float height);
  static std::unique_ptr<VectorPath> FromRectangle(RectangleF r) { return FromRectangle(r.x, r.y, r.width, r.height); }

  // 0 alternate (even-odd), 1 winding (non-zero); carried, never interpreted here.
  std::int32_t fillMode = 0;

  const Figures& GetFigures() const { return figures_; }
  std::int32_t FigureCount() const { return static_cast<std::int32_t>(figures_.size()); }
  void AddFigure(std::shared_ptr<PathFigure> figure);
  void RemoveFigureAt(std::int32_t index);
  void ClearFigures();

  // Nothing for an absent or identity matrix.
  void Transform(const Matrix2D* m);
  std::unique_ptr<VectorPath> Clone() const;
  // Walks every figure; a figure's result does not stop the walk. Changing the figure
  // list from inside the walk throws InvalidOperationException.
  void AcceptFigures(PathVisitor& visitor);

  // A copy in which every figure is one polyline, its curves flattened with the fine
  // (precise) or the default tolerances; the fill mode is kept.
  std::unique_ptr<VectorPath> Flatten(bool precise);
  // A copy made of cubics only: straight edges become cubics, and the source's cubic
  // segments are shared into it. The fill mode is 0.
  std::unique_ptr<VectorPath> ToCurves();

 private:
  Figures figures_;
  std::uint64_t version_ = 0;  // bumped by every change of the figure list
};

}  // namespace torvi::imaging
