#include "rendering/visitors/scale_visitor.h"

#include "imaging/drawing/path_gradient_brush.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::imaging {

std::unique_ptr<Matrix2D> ScaleVisitor::ScaleMatrix(const Matrix2D* m, float f) {
  if (m == nullptr) return nullptr;
  auto scaled = m->Clone();
  scaled->Scale(f, f, Matrix2D::kAppend);
  scaled->Scale(1 / f, 1 / f, Matrix2D::kPrepend);
  return scaled;
}

void ScaleVisitor::ScaleTransform(std::unique_ptr<Matrix2D>& m) {
  // In place: the visited set must never hold the address of a freed object.
  if (m && FirstVisit(m.get())) *m = *ScaleMatrix(m.get(), factor_);
}

void ScaleVisitor::Walk(VectorPath* path) {
  if (path != nullptr && FirstVisit(path)) path->AcceptFigures(*this);
}

void ScaleVisitor::BeginGroup(GroupElement& group) {
  if (!FirstVisit(&group)) return;
  ScaleTransform(group.transform);
  if (group.frame) {
    // The group owns its frame alone, so scaling it in place is the same as replacing
    // it by a scaled clone.
    const RectangleF r = group.frame->GetRect();
    group.frame->SetRect(RectangleF{r.x * factor_, r.y * factor_, r.width * factor_, r.height * factor_});
  }
  Walk(group.clip.get());
}

void ScaleVisitor::VisitText(TextRunElement& run) {
  if (!FirstVisit(&run)) return;
  Walk(run.clip.get());
  ScaleTransform(run.transform);
  if (scaleFonts_ && FirstVisit(run.GetFont())) run.GetFont()->ScaleBy(factor_);
  run.origin = Scaled(run.origin);
  for (PointF& position : run.positions) position = Scaled(position);
  const SizeF size = run.MeasureSize();
  run.measured = SizeF{size.width * factor_, size.height * factor_};
}

void ScaleVisitor::VisitPath(PathElement& element) {
  if (!FirstVisit(&element)) return;
  ScaleTransform(element.transform);
  if (element.pen && FirstVisit(element.pen.get())) {
    element.pen->width *= factor_;
    ScaleBrush(element.pen->GetBrush().get());
  }
  ScaleBrush(element.brush.get());
  Walk(element.clip.get());
  Walk(element.path.get());
}

void ScaleVisitor::VisitImage(ImageElement& element) {
  if (!FirstVisit(&element)) return;
  RectangleF& d = element.destination;
  d = RectangleF{d.x * factor_, d.y * factor_, d.width * factor_, d.height * factor_};
}

void ScaleVisitor::ScaleBrush(Brush* brush) {
  auto* transformed = dynamic_cast<TransformedBrush*>(brush);
  if (transformed == nullptr || !FirstVisit(transformed)) return;
  transformed->SetTransform(*ScaleMatrix(&transformed->GetTransform(), factor_));
  if (auto* gradient = dynamic_cast<GradientBrush*>(brush)) {
    const RectangleF r = gradient->Rect();
    gradient->SetRect(RectangleF{r.x * factor_, r.y * factor_, r.width * factor_, r.height * factor_});
  } else if (auto* pathGradient = dynamic_cast<PathGradientBrush*>(brush)) {
    pathGradient->centerPoint = Scaled(pathGradient->centerPoint);
    Walk(pathGradient->GetPath().get());
  }
}

bool ScaleVisitor::BeginFigure(PathFigure& figure) {
  FirstVisit(&figure);
  return true;
}

bool ScaleVisitor::VisitPolyline(PolylineSegment& segment) {
  if (!FirstVisit(&segment)) return true;
  for (PointF& p : segment.Points().MutableItems()) p = Scaled(p);
  return true;
}

bool ScaleVisitor::VisitBezier(BezierSegment& segment) {
  if (!FirstVisit(&segment)) return true;
  for (PointF& p : segment.Points()) p = Scaled(p);
  return true;
}

}  // namespace torvi::imaging
