#pragma once
// Lengths along a path, contour by contour: the length of a contour, the point and
// unit tangent at a distance along it, and the piece between two distances. Curves
// are measured on a flattening whose chord error stays under a tenth of a pixel at the
// given resolution scale; positions and tangents are then taken on the curve itself.

#include <cstddef>
#include <vector>

#include "platform/skia/sk_path.h"

namespace torvi::sk {

class PathMeasure {
 public:
  // Starts on the first contour that has a length. resScale > 1 measures finer, for
  // paths that are drawn enlarged.
  explicit PathMeasure(const Path& path, bool forceClosed = false, float resScale = 1);

  // Of the current contour; 0 when there is none.
  float Length() const;
  // Distance is pinned to [0, Length()]. False when there is no contour.
  bool GetPosTan(float distance, Point* position, Point* tangent) const;
  // Appends the piece of the current contour between the two distances (pinned) to
  // dst as lines, starting with a move when startWithMoveTo is set. False, and
  // nothing appended, when the piece is empty.
  bool GetSegment(float startDistance, float stopDistance, Path& dst, bool startWithMoveTo) const;
  // Whether the current contour ends with a close.
  bool IsClosed() const;
  // Moves to the next contour that has a length; false when there is none.
  bool NextContour();

 private:
  struct Segment {
    PathVerb verb;  // kLine, kQuad, kConic or kCubic
    Point points[4];
    float weight;
  };
  // One flat piece of a segment: parameter range and the distance at its end.
  struct Piece {
    std::size_t segment;
    float t0;
    float t1;
    double endDistance;
  };
  struct Contour {
    std::vector<Segment> segments;
    std::vector<Piece> pieces;
    double length = 0;
    bool closed = false;
  };

  void AddSegment(Contour& contour, const Segment& segment);
  void Subdivide(Contour& contour, std::size_t segment, float t0, Point p0, float t1, Point p1, int depth);
  const Piece* FindPiece(double distance, double* startOfPiece) const;
  Point PositionOn(const Piece& piece, double startOfPiece, double distance, float* t) const;

  std::vector<Contour> contours_;
  std::size_t current_ = 0;
  float tolerance_;
};

// Evaluation of one curve piece at parameter t in [0, 1].
Point EvaluateSegment(PathVerb verb, const Point points[4], float weight, float t);
// The derivative's direction at t (not normalised; may be zero at a cusp).
Point SegmentDerivative(PathVerb verb, const Point points[4], float weight, float t);

}  // namespace torvi::sk
