#include "rendering/visitors/extent_visitor.h"

#include <cmath>

#include "imaging/drawing/path_gradient_brush.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::imaging {
namespace {
float MaxKeepingNan(float a, float b) { return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b); }
}  // namespace

void ExtentVisitor::Track(float v) {
  largestCoordinate = MaxKeepingNan(largestCoordinate, std::fabs(v));
  if (inClip_) largestClipCoordinate = MaxKeepingNan(largestClipCoordinate, std::fabs(v));
}

void ExtentVisitor::Track(PointF p) {
  Track(p.x);
  Track(p.y);
}

void ExtentVisitor::TrackRect(RectangleF r) {
  Track(r.y);
  Track(r.x);
  Track(r.x + r.width);
  Track(r.y + r.height);
}

void ExtentVisitor::TrackMatrix(const Matrix2D* m) {
  if (m == nullptr) return;
  for (float v : {m->M11(), m->M12(), m->M21(), m->M22(), m->Dx(), m->Dy()}) Track(v);
}

void ExtentVisitor::WalkClip(VectorPath* clip) {
  if (clip == nullptr) return;
  const bool outer = inClip_;
  inClip_ = true;
  clip->AcceptFigures(*this);
  inClip_ = outer;
}

void ExtentVisitor::BeginGroup(GroupElement& group) {
  ++elementCount;
  if (group.frame) TrackRect(group.frame->GetRect());
  WalkClip(group.clip.get());
  TrackMatrix(group.transform.get());
}

void ExtentVisitor::VisitText(TextRunElement& run) {
  ++elementCount;
  if (run.GetFont() != nullptr) largestFontSize = MaxKeepingNan(largestFontSize, run.GetFont()->Size());
  WalkClip(run.clip.get());
  TrackMatrix(run.transform.get());
  Track(run.origin);
  for (const PointF& position : run.positions) Track(PointF{run.origin.x + position.x, run.origin.y + position.y});
  const SizeF size = run.MeasureSize();
  Track(size.width);
  Track(size.height);
}

void ExtentVisitor::VisitPath(PathElement& element) {
  ++elementCount;
  ++pathElementCount;
  if (element.pen) Track(element.pen->width);
  if (auto* gradient = dynamic_cast<GradientBrush*>(element.brush.get())) {
    TrackRect(gradient->Rect());
  } else if (auto* pathGradient = dynamic_cast<PathGradientBrush*>(element.brush.get())) {
    Track(pathGradient->centerPoint);
    if (pathGradient->GetPath()) pathGradient->GetPath()->AcceptFigures(*this);
  }
  WalkClip(element.clip.get());
  TrackMatrix(element.transform.get());
}

void ExtentVisitor::VisitImage(ImageElement& element) {
  ++elementCount;
  ++imageCount;
  Track(element.destination.x);
  Track(element.destination.y);
  Track(element.destination.width);
  Track(element.destination.height);
}

bool ExtentVisitor::BeginFigure(PathFigure&) {
  if (!inClip_) ++elementCount;
  return true;
}

bool ExtentVisitor::VisitPolyline(PolylineSegment& segment) {
  if (!inClip_) ++elementCount;
  for (const PointF& p : segment.Points().Items()) Track(p);
  return true;
}

bool ExtentVisitor::VisitBezier(BezierSegment& segment) {
  if (!inClip_) ++elementCount;
  const auto p = segment.Points();
  Track(p[1]);
  Track(p[2]);
  Track(p[3]);
  Track(p[0]);
  return true;
}

}  // namespace torvi::imaging
