/*
 * Builds, edits, copies and walks paths made of figures, which hold cubic and polyline segments. A
 * walk goes from AcceptFigures through PathFigure::Accept to each segment's Accept, which calls
 * the visitor method for its type. Figures and segments sit behind shared pointers, so an in-place
 * change shows to every holder, while Clone makes new figures and segments. Changes of the figure
 * list bump a counter that AcceptFigures checks after each figure.
 */
#include "imaging/drawing/vector_path.h"

#include <algorithm>

#include "foundation/errors.h"
#include "imaging/geometry/geometry.h"

namespace torvi::imaging {

std::shared_ptr<BezierSegment> BezierSegment::FromQuadratic(PointF p0, PointF c, PointF p1) {
  // Each cubic control lies two thirds of the way from its end point to c. With x values 0, 3 and
  // 6 the controls get x = 2 and x = 4.
  const PointF c1{(p0.x + 2 * c.x) / 3, (p0.y + 2 * c.y) / 3};
  const PointF c2{(p1.x + 2 * c.x) / 3, (p1.y + 2 * c.y) / 3};
  return std::make_shared<BezierSegment>(p0, c1, c2, p1);
}

std::shared_ptr<BezierSegment> BezierSegment::FromArcPiece(std::span<const PointF> arcPoints, std::int32_t piece) {
  // Widened to 64 bits so that adding one and multiplying by four cannot overflow for a large
  // piece. Eight points hold pieces 0 and 1; piece 2 would need twelve points and throws.
  if (piece < 0 || (std::int64_t{piece} + 1) * 4 > static_cast<std::int64_t>(arcPoints.size())) {
    throw ArgumentOutOfRangeException("The arc has no such piece.", "piece");
  }
  const auto first = static_cast<std::size_t>(piece) * 4;
  return std::make_shared<BezierSegment>(arcPoints[first], arcPoints[first + 1], arcPoints[first + 2],
                                         arcPoints[first + 3]);
}

void BezierSegment::Transform(const Matrix2D& m) {
  for (PointF& p : points_) p = m.TransformPoint(p);
}

std::shared_ptr<PolylineSegment> PolylineSegment::FromCoordinates(std::span<const float> coordinates) {
  std::vector<PointF> points(coordinates.size() / 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = PointF{coordinates[2 * i], coordinates[2 * i + 1]};
  }
  return std::make_shared<PolylineSegment>(std::move(points));
}

PointF PolylineSegment::GetStartPoint() const { return points_.Count() == 0 ? PointF{} : points_.Get(0); }

void PolylineSegment::SetStartPoint(PointF p) {
  if (points_.Count() > 0) points_.Set(0, p);
}

PointF PolylineSegment::GetEndPoint() const {
  return points_.Count() == 0 ? PointF{} : points_.Get(points_.Count() - 1);
}

void PolylineSegment::SetEndPoint(PointF p) {
  if (points_.Count() > 0) points_.Set(points_.Count() - 1, p);
}

void PolylineSegment::RemoveNearDuplicates(bool closed, std::int32_t from) {
  constexpr float kNear = 0.001f;
  std::int32_t i = std::max(from, 0);
  while (true) {
    // Read again on each pass, because a removal shortens the list.
    const std::int32_t count = points_.Count();
    // An open polyline stops before its last vertex, which has no successor, so that vertex is
    // never dropped.
    if (closed ? i >= count : (i >= count - 1 || count <= 2)) break;
    const std::int32_t next = i + 1 < count ? i + 1 : 0;
    if (Geometry::Distance(points_.Get(i), points_.Get(next)) < kNear) {
      // The earlier vertex of the pair goes and i stays, so the vertex that slides into its place
      // is compared next. An open run with x = 0, 0.0005 and 5 becomes 0.0005 and 5: the start may
      // move. In a closed list a lone vertex is its own successor at distance 0, which is how the
      // list can end up empty.
      points_.RemoveAt(i);
    } else {
      ++i;
    }
  }
}

std::unique_ptr<PathFigure> PathFigure::FromRectangle(float x, float y, float width, float height) {
  auto figure = std::make_unique<PathFigure>();
  // AddRectangle stores four corners without repeating the first, so the fourth edge exists only
  // through this flag.
  figure->closed_ = true;
  figure->AddRectangle(RectangleF{x, y, width, height});
  return figure;
}

std::unique_ptr<PathFigure> PathFigure::FromBezierPoints(std::span<const PointF> points) {
  auto figure = std::make_unique<PathFigure>();
  figure->AddBeziers(points);
  return figure;
}

void PathFigure::AddSegment(std::shared_ptr<PathSegment> segment) {
  if (!segment) throw ArgumentNullException("Value cannot be null.", "segment");
  segments_.push_back(std::move(segment));
}

void PathFigure::AddRectangle(RectangleF r) {
  AddSegment(std::make_shared<PolylineSegment>(
      std::vector<PointF>{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}));
}

void PathFigure::AddLine(PointF a, PointF b) {
  AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{a, b}));
}

void PathFigure::AddBeziers(std::span<const PointF> points) {
  // Neighbouring cubics share an end point, hence the step of three: seven points give cubics from
  // points 0 to 3 and 3 to 6. Adding to o, rather than subtracting from the unsigned size, keeps
  // lists shorter than four points out of the loop.
  for (std::size_t o = 0; o + 3 < points.size(); o += 3) {
    AddSegment(std::make_shared<BezierSegment>(points[o], points[o + 1], points[o + 2], points[o + 3]));
  }
}

std::int32_t PathFigure::AddArc(const EllipticArc& arc) {
  const std::vector<PointF> points = arc.ToBezierPoints();
  // Arc lists carry four points for each piece, with no sharing between pieces, unlike the lists
  // AddBeziers reads.
  const auto pieces = static_cast<std::int32_t>(points.size() / 4);
  for (std::int32_t i = 0; i < pieces; ++i) AddSegment(BezierSegment::FromArcPiece(points, i));
  return pieces;
}

PointF PathFigure::GetEndPoint(bool first) const {
  if (segments_.empty()) return PointF{};
  return first ? segments_.front()->GetStartPoint() : segments_.back()->GetEndPoint();
}

bool PathFigure::Accept(PathVisitor& visitor) {
  if (!visitor.BeginFigure(*this)) return false;
  // Indexing, not iterators, and a held reference: a visitor may change the segment
  // list under the walk without leaving it on freed memory.
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const std::shared_ptr<PathSegment> segment = segments_[i];
    if (!segment->Accept(visitor)) return false;
  }
  return visitor.EndFigure(*this);
}

void PathFigure::Transform(const Matrix2D& m) {
  // Works on the segments themselves, so one that is also held by another figure moves there too,
  // and one listed twice is transformed twice.
  for (const auto& segment : segments_) segment->Transform(m);
}

std::unique_ptr<PathFigure> PathFigure::Clone() const {
  auto copy = std::make_unique<PathFigure>();
  copy->closed_ = closed_;
  copy->segments_.reserve(segments_.size());
  for (const auto& segment : segments_) copy->segments_.push_back(segment->Clone());
  return copy;
}

std::unique_ptr<VectorPath> VectorPath::FromPoints(PointF a, PointF b) {
  auto path = std::make_unique<VectorPath>();
  auto figure = std::make_shared<PathFigure>();
  figure->AddLine(a, b);
  path->AddFigure(std::move(figure));
  return path;
}

std::unique_ptr<VectorPath> VectorPath::FromRectangle(float x, float y, float width, float height) {
  auto path = std::make_unique<VectorPath>();
  path->AddFigure(PathFigure::FromRectangle(x, y, width, height));
  return path;
}

void VectorPath::AddFigure(std::shared_ptr<PathFigure> figure) {
  if (!figure) throw ArgumentNullException("Value cannot be null.", "figure");
  figures_.push_back(std::move(figure));
  ++version_;
}

void VectorPath::RemoveFigureAt(std::int32_t index) {
  if (index < 0 || index >= FigureCount()) {
    throw ArgumentOutOfRangeException("Index was out of range.", "index");
  }
  figures_.erase(figures_.begin() + index);
  ++version_;
}

void VectorPath::ClearFigures() {
  figures_.clear();
  // Counts as a change even when the list was already empty.
  ++version_;
}

void VectorPath::Transform(const Matrix2D* m) {
  if (Matrix2D::IsIdentityOrNull(m)) return;
  // Only points move, so version_ stays as it is and a transform made during AcceptFigures does
  // not count as a list change.
  for (const auto& figure : figures_) figure->Transform(*m);
}

std::unique_ptr<VectorPath> VectorPath::Clone() const {
  auto copy = std::make_unique<VectorPath>();
  copy->fillMode = fillMode;
  // The figures are pushed directly, so the copy's version_ stays 0; the counter is only ever
  // compared with an earlier value of the same path.
  copy->figures_.reserve(figures_.size());
  for (const auto& figure : figures_) copy->figures_.push_back(figure->Clone());
  return copy;
}

void VectorPath::AcceptFigures(PathVisitor& visitor) {
  const std::uint64_t version = version_;
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    // The held reference keeps the figure alive if the visitor removes it from the list during its
    // own walk.
    const std::shared_ptr<PathFigure> figure = figures_[i];
    figure->Accept(visitor);
    // A counter also notices a removal followed by an addition, which leaves the size unchanged.
    // The throw comes after the current figure's walk has ended, and the change to the list stays.
    if (version_ != version) {
      throw InvalidOperationException("The figure list was changed during the walk.");
    }
  }
}

}  // namespace torvi::imaging
