/*
 * Visits the figures of a vector path and replays them as move, line, cubic and close calls. A
 * flag set at each figure's start makes its first point a move and later ones lines.
 */
#include "metafile/gdi/sk_path_figure_writer.h"

namespace torvi::metafile {

bool SkPathFigureWriter::BeginFigure(imaging::PathFigure&) {
  figureStart_ = true;
  return true;
}

void SkPathFigureWriter::MoveOrLine(PointF p) {
  if (figureStart_) {
    path_.MoveTo(p.x, p.y);
    figureStart_ = false;
  } else {
    path_.LineTo(p.x, p.y);
  }
}

bool SkPathFigureWriter::VisitPolyline(imaging::PolylineSegment& segment) {
  for (PointF p : segment.Points().Items()) MoveOrLine(p);
  return true;
}

bool SkPathFigureWriter::VisitBezier(imaging::BezierSegment& segment) {
  const auto points = segment.Points();
  MoveOrLine(points[0]);
  path_.CubicTo(points[1].x, points[1].y, points[2].x, points[2].y, points[3].x, points[3].y);
  return true;
}

bool SkPathFigureWriter::EndFigure(imaging::PathFigure& figure) {
  // For a figure without points the flag is still set, so no close is issued that could touch the
  // previous figure.
  if (figure.IsClosed() && !figureStart_) path_.Close();
  return true;
}

sk::Path SkPathFigureWriter::ToSkPath(imaging::VectorPath& path) {
  sk::Path result;
  SkPathFigureWriter writer(result);
  path.AcceptFigures(writer);
  return result;
}

}  // namespace torvi::metafile
