#pragma once
// Writes the figures of a vector path into a 2D-layer path (move, line, cubic, close),
// for the clip and region code.

#include "imaging/drawing/vector_path.h"
#include "platform/skia/sk_path.h"

namespace torvi::metafile {

class SkPathFigureWriter final : public imaging::PathVisitor {
 public:
  explicit SkPathFigureWriter(sk::Path& path) : path_(path) {}

  bool BeginFigure(imaging::PathFigure& figure) override;
  bool VisitPolyline(imaging::PolylineSegment& segment) override;
  bool VisitBezier(imaging::BezierSegment& segment) override;
  // Closes a closed figure when at least one point was written since BeginFigure.
  bool EndFigure(imaging::PathFigure& figure) override;

  // The path of every figure of a vector path.
  static sk::Path ToSkPath(imaging::VectorPath& path);

 private:
  void MoveOrLine(PointF p);

  sk::Path& path_;
  bool figureStart_ = false;
};

}  // namespace torvi::metafile
