#include "imaging/drawing/path_flattener.h"

#include <algorithm>
#include <cmath>

#include "imaging/geometry/geometry.h"
#include "imaging/geometry/line2d.h"

namespace torvi::imaging {

PathFlattener::Tolerances PathFlattener::TolerancesFor(bool precise) {
  Tolerances t = precise ? Tolerances{0.025f, 0.025f} : Tolerances{0.15f, 0.1f};
  t.t1 = std::clamp(t.t1, 0.01f, 0.5f);
  t.t2 = std::clamp(t.t2, 0.01f, 0.5f);
  t.t2 = std::min(t.t2, t.t1);
  return t;
}

PathFlattener::PathFlattener(bool precise) : tolerances_(TolerancesFor(precise)) {}

bool PathFlattener::BeginFigure(PathFigure& figure) {
  figure_ = std::make_shared<PathFigure>();
  figure_->SetClosed(figure.IsClosed());
  polyline_ = std::make_shared<PolylineSegment>();
  return true;
}

bool PathFlattener::EndFigure(PathFigure&) {
  figure_->AddSegment(polyline_);
  output_->AddFigure(figure_);
  return true;
}

// The points gathered before the new ones are apart from each other already (they
// went through the same step), except possibly the last two of a list of two that the
// scan leaves alone; so the scan starts two points before the new ones, which gives the
// result of a whole scan in time proportional to the new points.
std::int32_t PathFlattener::ScanStart() const { return std::max(polyline_->Points().Count() - 2, 0); }

bool PathFlattener::VisitPolyline(PolylineSegment& segment) {
  const std::int32_t from = ScanStart();
  PointList& out = polyline_->Points();
  for (const PointF& p : segment.Points().Items()) out.Add(p);
  polyline_->RemoveNearDuplicates(false, from);
  return true;
}

bool PathFlattener::VisitBezier(BezierSegment& segment) {
  const std::int32_t from = ScanStart();
  FlattenBezier(segment, tolerances_.t1, tolerances_.t2, polyline_->Points());
  polyline_->RemoveNearDuplicates(false, from);
  return true;
}

void PathFlattener::FlattenBezier(const BezierSegment& segment, float t1, float t2, PointList& out) {
  const auto p = segment.Points();
  const Line2D chord(p[0], p[3]);
  float step = 1;
  if (!(chord.Contains(p[1]) && chord.Contains(p[2]))) {
    const double length = Geometry::CubicBezierLength(p[0], p[1], p[2], p[3]);
    const double k = std::trunc((length - 5) / 10);
    step = static_cast<float>(t1 / (k + 1));
    // A NaN length (or a length below 5) must not make the step zero, negative or NaN.
    if (!(step >= t2)) step = t2;
  }
  // Single precision on purpose: the last parameter value lands a hair before or after
  // 1 depending on the step, as the callers expect.
  float since = t1;
  for (float u = 0; u <= step / 2 + 1; u += step) {
    bool emit = Geometry::CubicBezierCurvature(p[0], p[1], p[2], p[3], u) > 0.003;
    if (!emit) {
      since += step;
      emit = since >= t1 || u >= 1;
    }
    if (emit) {
      out.Add(Geometry::CubicBezierPoint(p[0], p[1], p[2], p[3], std::min(u, 1.0f)));
      since = 0;
    }
  }
}

bool LineToCurveConverter::BeginFigure(PathFigure& figure) {
  figure_ = std::make_shared<PathFigure>();
  figure_->SetClosed(figure.IsClosed());
  source_ = &figure;
  segmentIndex_ = 0;
  hasStart_ = false;
  return true;
}

bool LineToCurveConverter::EndFigure(PathFigure& figure) {
  if (figure.IsClosed() && hasStart_) figure_->AddSegment(LineToBezier(last_, first_));
  output_->AddFigure(figure_);
  return true;
}

bool LineToCurveConverter::VisitPolyline(PolylineSegment& segment) {
  ++segmentIndex_;
  const auto vertices = segment.Points().Items();
  if (vertices.empty()) return true;
  if (!hasStart_) {
    first_ = vertices[0];
    hasStart_ = true;
  }
  for (std::size_t i = 1; i < vertices.size(); ++i) figure_->AddSegment(LineToBezier(vertices[i - 1], vertices[i]));
  last_ = vertices.back();
  return true;
}

bool LineToCurveConverter::VisitBezier(BezierSegment& segment) {
  if (!hasStart_) {
    first_ = segment.GetStartPoint();
    hasStart_ = true;
  }
  // The output shares the segment object with the source path: the figure walks its
  // segments in order, so the one being visited is at the running index.
  const auto& segments = source_->GetSegments();
  const std::size_t index = segmentIndex_++;
  if (index < segments.size() && segments[index].get() == &segment) {
    figure_->AddSegment(segments[index]);
  } else {
    figure_->AddSegment(segment.Clone());
  }
  last_ = segment.GetEndPoint();
  return true;
}

std::shared_ptr<BezierSegment> LineToCurveConverter::LineToBezier(PointF a, PointF b) {
  const Segment2D edge(a, b);
  const PointF m = edge.PointAtDistance(Geometry::Distance(a, b) / 2);
  return std::make_shared<BezierSegment>(a, m, m, b);
}

std::unique_ptr<VectorPath> VectorPath::Flatten(bool precise) {
  PathFlattener flattener(precise);
  AcceptFigures(flattener);
  auto result = flattener.TakeResult();
  result->fillMode = fillMode;
  return result;
}

std::unique_ptr<VectorPath> VectorPath::ToCurves() {
  LineToCurveConverter converter;
  AcceptFigures(converter);
  return converter.TakeResult();
}

}  // namespace torvi::imaging
