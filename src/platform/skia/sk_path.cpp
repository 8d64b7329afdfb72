/*
 * Records drawing calls in three lists (verbs, points and conic weights) and replays them one
 * segment at a time. Each verb consumes a fixed number of points, so the iterator keeps a cursor
 * into each list and must advance them in step. Closing adds no point; the next line or curve
 * opens a new contour at the last move point. The iterator holds a reference to the path, which
 * must outlive it.
 */
#include "platform/skia/sk_path.h"

#include <algorithm>
#include <cmath>

namespace torvi::sk {

void Path::MoveTo(float x, float y) {
  // Taken before the push, so that it is the index of the point added below.
  contourStart_ = static_cast<std::int64_t>(points_.size());
  lastMovePoint_ = {x, y};
  verbs_.push_back(PathVerb::kMove);
  points_.push_back({x, y});
}

void Path::InjectMoveIfNeeded() {
  // After MoveTo(1, 2), a line and a close, LineTo(5, 5) first records a move to (1, 2).
  if (contourStart_ < 0) MoveTo(lastMovePoint_.x, lastMovePoint_.y);
}

void Path::LineTo(float x, float y) {
  InjectMoveIfNeeded();
  verbs_.push_back(PathVerb::kLine);
  points_.push_back({x, y});
  segmentMasks_ |= kLineSegment;
}

void Path::QuadTo(float x1, float y1, float x2, float y2) {
  InjectMoveIfNeeded();
  verbs_.push_back(PathVerb::kQuad);
  points_.push_back({x1, y1});
  points_.push_back({x2, y2});
  segmentMasks_ |= kQuadSegment;
}

void Path::ConicTo(float x1, float y1, float x2, float y2, float weight) {
  // Written as a negation so that a NaN weight also ends up as a line.
  if (!(weight > 0)) {
    LineTo(x2, y2);
  } else if (std::isinf(weight)) {
    LineTo(x1, y1);
    LineTo(x2, y2);
  } else if (weight == 1) {
    QuadTo(x1, y1, x2, y2);
  } else {
    InjectMoveIfNeeded();
    verbs_.push_back(PathVerb::kConic);
    points_.push_back({x1, y1});
    points_.push_back({x2, y2});
    weights_.push_back(weight);
    segmentMasks_ |= kConicSegment;
  }
}

void Path::CubicTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  InjectMoveIfNeeded();
  verbs_.push_back(PathVerb::kCubic);
  points_.push_back({x1, y1});
  points_.push_back({x2, y2});
  points_.push_back({x3, y3});
  segmentMasks_ |= kCubicSegment;
}

void Path::Close() {
  // Closing twice, or closing nothing, adds nothing.
  if (!verbs_.empty() && verbs_.back() != PathVerb::kClose) verbs_.push_back(PathVerb::kClose);
  contourStart_ = -1;
}

void Path::AddRect(const Rect& rect, PathDirection direction) {
  MoveTo(rect.left, rect.top);
  if (direction == PathDirection::kClockwise) {
    LineTo(rect.right, rect.top);
    LineTo(rect.right, rect.bottom);
    LineTo(rect.left, rect.bottom);
  } else {
    LineTo(rect.left, rect.bottom);
    LineTo(rect.right, rect.bottom);
    LineTo(rect.right, rect.top);
  }
  // The fourth side is not stored as a line; the close implies it, and PathIterator reports it.
  Close();
}

// Assigning a new path clears the lists, the segment masks and the last move point together; only
// the fill type survives.
void Path::Reset() {
  PathFillType keep = fillType_;
  *this = Path();
  fillType_ = keep;
}

Point Path::GetPoint(int index) const {
  if (index < 0 || index >= CountPoints()) return {};
  return points_[static_cast<std::size_t>(index)];
}

int Path::GetPoints(std::span<Point> out) const {
  std::size_t n = std::min(out.size(), points_.size());
  std::copy_n(points_.begin(), n, out.begin());
  // The full count even when out is shorter: with 10 points and room for 4, it copies 4 and
  // returns 10, so an empty span can be used to ask for the size.
  return CountPoints();
}

Rect Path::Bounds() const { return Rect::BoundsOf(points_); }

void Path::Transform(const Matrix& matrix) {
  if (matrix.IsIdentity()) return;
  for (Point& p : points_) p = matrix.MapPoint(p);
  // Has to move with the points, or a line added after a close would start from the unmapped
  // position.
  lastMovePoint_ = matrix.MapPoint(lastMovePoint_);
}

PathIterator::PathIterator(const Path& path, bool forceClose) : path_(path), forceClose_(forceClose) {}

// One close may take two calls, first the line and then the close. Next leaves its verb cursor in
// place after the line, so the same verb leads back here.
PathVerb PathIterator::AutoClose(Point points[4]) {
  if (!closing_ && !(lastPoint_ == moveTo_)) {
    // The line back to the start; the close itself follows on the next call. A flag,
    // not a comparison, decides that, so NaN points cannot loop forever.
    points[0] = lastPoint_;
    points[1] = moveTo_;
    lastPoint_ = moveTo_;
    closing_ = true;
    return PathVerb::kLine;
  }
  closing_ = false;
  needClose_ = false;
  drewSegment_ = false;
  points[0] = moveTo_;
  return PathVerb::kClose;
}

PathVerb PathIterator::Next(Point points[4]) {
  const auto verbs = path_.Verbs();
  const auto pts = path_.Points();
  const auto weights = path_.ConicWeights();
  if (verb_ >= verbs.size()) {
    // The verbs ran out with a contour still open; forced closing finishes it before kDone is
    // reported.
    if (needClose_ && drewSegment_) return AutoClose(points);
    return PathVerb::kDone;
  }
  const PathVerb verb = verbs[verb_];
  switch (verb) {
    case PathVerb::kMove:
      // The previous contour is closed before this move is consumed. The cursor stays on the move
      // until AutoClose has returned kClose and cleared needClose_.
      if (needClose_ && drewSegment_) return AutoClose(points);
      ++verb_;
      moveTo_ = pts[point_++];
      // A move that starts nothing is not reported.
      if (verb_ == verbs.size()) return PathVerb::kDone;
      lastPoint_ = moveTo_;
      needClose_ = forceClose_;
      drewSegment_ = false;
      points[0] = moveTo_;
      return PathVerb::kMove;
    case PathVerb::kLine:
      // The path does not store a segment's start, so it comes from the previous end point: a line
      // fills two points but consumes one.
      points[0] = lastPoint_;
      points[1] = pts[point_++];
      lastPoint_ = points[1];
      break;
    case PathVerb::kQuad:
    case PathVerb::kConic:
      points[0] = lastPoint_;
      points[1] = pts[point_++];
      points[2] = pts[point_++];
      lastPoint_ = points[2];
      // Only conics have a weight, so this cursor moves on its own and not with every verb.
      if (verb == PathVerb::kConic) conicWeight_ = weights[weight_++];
      break;
    case PathVerb::kCubic:
      points[0] = lastPoint_;
      points[1] = pts[point_++];
      points[2] = pts[point_++];
      points[3] = pts[point_++];
      lastPoint_ = points[3];
      break;
    case PathVerb::kClose: {
      PathVerb out = AutoClose(points);
      // Three corners and a close, ending away from the start, give kLine and then kClose from
      // this one stored verb.
      if (out == PathVerb::kClose) ++verb_;
      return out;
    }
    case PathVerb::kDone: return PathVerb::kDone;
  }
  ++verb_;
  // Stays false for a contour that is only a move, so forced closing adds nothing to it.
  drewSegment_ = true;
  return verb;
}

}  // namespace torvi::sk
