#pragma once
// Multiplies every coordinate of a tree by one factor (the picture cache brings huge
// pictures into a safe range with it). An object reached through several elements (a
// shared pen, brush, font or segment) is scaled once.

#include <unordered_set>

#include "imaging/drawing/vector_path.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {

class ScaleVisitor final : public ElementVisitor, public PathVisitor {
 public:
  ScaleVisitor(float factor, bool scaleFonts) : factor_(factor), scaleFonts_(scaleFonts) {}

  void BeginGroup(GroupElement& group) override;
  void VisitText(TextRunElement& run) override;
  void VisitPath(PathElement& element) override;
  void VisitImage(ImageElement& element) override;

  bool BeginFigure(PathFigure& figure) override;
  bool EndFigure(PathFigure&) override { return true; }
  bool VisitPolyline(PolylineSegment& segment) override;
  bool VisitBezier(BezierSegment& segment) override;

  // The translation of a clone of m multiplied by f, the linear part unchanged; null
  // for null.
  static std::unique_ptr<Matrix2D> ScaleMatrix(const Matrix2D* m, float f);

 private:
  // True the first time the object is seen.
  bool FirstVisit(const void* object) { return object != nullptr && visited_.insert(object).second; }
  void ScaleTransform(std::unique_ptr<Matrix2D>& m);
  void ScaleBrush(Brush* brush);
  void Walk(VectorPath* path);
  PointF Scaled(PointF p) const { return PointF{p.x * factor_, p.y * factor_}; }

  std::unordered_set<const void*> visited_;
  float factor_;
  bool scaleFonts_;
};

}  // namespace torvi::imaging
