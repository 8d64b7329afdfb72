#pragma once
// The layer's own path: a list of verbs, the points they consume and one weight per
// conic. It is turned into cairo calls only when drawn, so it keeps every curve kind
// the callers use (quads, conics, cubics) exactly as given.

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/object.h"
#include "platform/skia/sk_matrix.h"

namespace torvi::sk {

enum class PathVerb : std::uint8_t { kMove = 0, kLine = 1, kQuad = 2, kConic = 3, kCubic = 4, kClose = 5, kDone = 6 };

enum class PathFillType : std::int32_t { kWinding = 0, kEvenOdd = 1, kInverseWinding = 2, kInverseEvenOdd = 3 };

enum class PathDirection : std::int32_t { kClockwise = 0, kCounterClockwise = 1 };

// Bits of Path::SegmentMasks.
enum PathSegmentMask : std::uint32_t { kLineSegment = 1, kQuadSegment = 2, kConicSegment = 4, kCubicSegment = 8 };

class Path : public Object {
 public:
  Path() = default;
  Path(const Path&) = default;
  Path& operator=(const Path&) = default;

  // A move starts a contour. A line or curve with no open contour first repeats the
  // start of the last contour (the origin in an empty path), as closing does.
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void QuadTo(float x1, float y1, float x2, float y2);
  // Weight 1 is a quad; a weight that is not positive draws a line to the end point;
  // an infinite weight draws the two lines through the control point.
  void ConicTo(float x1, float y1, float x2, float y2, float weight);
  void CubicTo(float x1, float y1, float x2, float y2, float x3, float y3);
  void Close();
  // A closed contour of four corners from the top-left, clockwise (left, top) →
  // (right, top) → (right, bottom) → (left, bottom), or the other way round.
  void AddRect(const Rect& rect, PathDirection direction = PathDirection::kClockwise);
  void Reset();

  PathFillType FillType() const { return fillType_; }
  void SetFillType(PathFillType type) { fillType_ = type; }
  bool IsInverseFillType() const {
    return fillType_ == PathFillType::kInverseWinding || fillType_ == PathFillType::kInverseEvenOdd;
  }

  bool IsEmpty() const { return verbs_.empty(); }
  int CountPoints() const { return static_cast<int>(points_.size()); }
  int CountVerbs() const { return static_cast<int>(verbs_.size()); }
  // The point at index, or (0, 0) outside the path.
  Point GetPoint(int index) const;
  // Copies up to out.size() points from the start; returns the total point count.
  int GetPoints(std::span<Point> out) const;
  std::span<const Point> Points() const { return points_; }
  std::span<const PathVerb> Verbs() const { return verbs_; }
  std::span<const float> ConicWeights() const { return weights_; }

  // The box around every point, control points included; (0, 0, 0, 0) when empty.
  Rect Bounds() const;
  std::uint32_t SegmentMasks() const { return segmentMasks_; }

  // Maps every point. Under perspective the curves' control points are mapped as
  // points, which is exact for lines and an approximation for curves.
  void Transform(const Matrix& matrix);

  // Same verbs, points, weights and fill type.
  friend bool operator==(const Path& a, const Path& b) {
    return a.fillType_ == b.fillType_ && a.verbs_ == b.verbs_ && a.points_ == b.points_ && a.weights_ == b.weights_;
  }

 private:
  void InjectMoveIfNeeded();

  std::vector<PathVerb> verbs_;
  std::vector<Point> points_;
  std::vector<float> weights_;
  PathFillType fillType_ = PathFillType::kWinding;
  std::uint32_t segmentMasks_ = 0;
  // Index of the current contour's move point; -1 when no contour is open.
  std::int64_t contourStart_ = -1;
  Point lastMovePoint_{};
};

// Walks a path verb by verb. With forced closing every contour that drew something
// ends with a close, preceded by the line back to its start when the last point is
// not already there; an explicit close gets that line too.
class PathIterator {
 public:
  PathIterator(const Path& path, bool forceClose);

  // Fills points as the verb needs: move 1, line 2 (from, to), quad 3, conic 3,
  // cubic 4, close 1 (the contour start). Returns kDone at the end.
  PathVerb Next(Point points[4]);
  // The weight of the conic just returned.
  float ConicWeight() const { return conicWeight_; }

 private:
  PathVerb AutoClose(Point points[4]);

  const Path& path_;
  bool forceClose_;
  std::size_t verb_ = 0;
  std::size_t point_ = 0;
  std::size_t weight_ = 0;
  Point moveTo_{};
  Point lastPoint_{};
  bool needClose_ = false;    // a forced close is owed for the open contour
  bool drewSegment_ = false;  // the open contour has at least one line or curve
  bool closing_ = false;      // an explicit close still has to come after its line
  float conicWeight_ = 1;
};

}  // namespace torvi::sk
