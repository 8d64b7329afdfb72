#pragma once
// Measures a tree: element counts, the largest absolute coordinate (also inside clip
// paths alone) and the largest font size, from which the picture cache picks a scale.
// A path element's own path is not measured, only what travels with it.

#include <cstdint>

#include "imaging/drawing/vector_path.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {

class ExtentVisitor final : public ElementVisitor, public PathVisitor {
 public:
  void BeginGroup(GroupElement& group) override;
  void VisitText(TextRunElement& run) override;
  void VisitPath(PathElement& element) override;
  void VisitImage(ImageElement& element) override;

  bool BeginFigure(PathFigure&) override;
  bool EndFigure(PathFigure&) override { return true; }
  bool VisitPolyline(PolylineSegment& segment) override;
  bool VisitBezier(BezierSegment& segment) override;

  float largestCoordinate = 0;
  float largestClipCoordinate = 0;
  float largestFontSize = 0;
  std::int32_t elementCount = 0;
  std::int32_t pathElementCount = 0;
  std::int32_t imageCount = 0;

 private:
  // max(largest, |v|); a NaN value wins.
  void Track(float v);
  void Track(PointF p);
  void TrackRect(RectangleF r);
  void TrackMatrix(const Matrix2D* m);
  void WalkClip(VectorPath* clip);
  bool inClip_ = false;
};

}  // namespace torvi::imaging
