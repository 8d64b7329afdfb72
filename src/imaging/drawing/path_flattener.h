#pragma once
// Two path rewriters: PathFlattener turns every cubic into a polyline (one polyline per
// figure), LineToCurveConverter turns every straight edge into a cubic so a figure is
// made of curves only. VectorPath::Flatten and VectorPath::ToCurves run them.

#include "imaging/drawing/vector_path.h"

namespace torvi::imaging {

class PathFlattener final : public PathVisitor {
 public:
  // The parameter step and the emission spacing along the curve parameter.
  struct Tolerances {
    float t1;
    float t2;
  };
  static Tolerances TolerancesFor(bool precise);

  explicit PathFlattener(bool precise);

  std::unique_ptr<VectorPath> TakeResult() { return std::move(output_); }

  bool BeginFigure(PathFigure& figure) override;
  bool EndFigure(PathFigure& figure) override;
  bool VisitPolyline(PolylineSegment& segment) override;
  bool VisitBezier(BezierSegment& segment) override;

  // Appends the points of the curve to out.
  static void FlattenBezier(const BezierSegment& segment, float t1, float t2, PointList& out);

 private:
  std::int32_t ScanStart() const;

  std::unique_ptr<VectorPath> output_ = std::make_unique<VectorPath>();
  std::shared_ptr<PathFigure> figure_;
  std::shared_ptr<PolylineSegment> polyline_;
  Tolerances tolerances_;
};

class LineToCurveConverter final : public PathVisitor {
 public:
  std::unique_ptr<VectorPath> TakeResult() { return std::move(output_); }

  bool BeginFigure(PathFigure& figure) override;
  bool EndFigure(PathFigure& figure) override;
  bool VisitPolyline(PolylineSegment& segment) override;
  bool VisitBezier(BezierSegment& segment) override;

  // The cubic a, m, m, b with m the midpoint of the edge.
  static std::shared_ptr<BezierSegment> LineToBezier(PointF a, PointF b);

 private:
  std::unique_ptr<VectorPath> output_ = std::make_unique<VectorPath>();
  std::shared_ptr<PathFigure> figure_;
  PathFigure* source_ = nullptr;  // the figure being walked
  std::size_t segmentIndex_ = 0;
  bool hasStart_ = false;
  PointF first_{};
  PointF last_{};
};

}  // namespace torvi::imaging
