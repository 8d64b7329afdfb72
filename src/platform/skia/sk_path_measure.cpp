/*
 * Flattens each contour of a path into short chords with running distances, then answers distance
 * queries by finding a chord and mapping back to the curve's own parameter. The constructor does
 * all the splitting; after that only the index of the current contour changes, advanced by
 * NextContour. A query pins its distance, finds the piece that holds it, interpolates the
 * parameter and evaluates the segment there. Contours without length are not stored, so the
 * lookups can count on at least one piece.
 */
#include "platform/skia/sk_path_measure.h"

#include <algorithm>
#include <cmath>

namespace torvi::sk {
namespace {

// Beyond this depth a curve is split no further: 2^10 pieces per segment.
constexpr int kMaxSubdivisionDepth = 10;
// Largest distance, in pixels at resolution scale 1, between a curve and the chords
// that measure it.
constexpr float kChordTolerance = 0.1f;

double Distance(Point a, Point b) { return std::hypot(double{b.x} - a.x, double{b.y} - a.y); }

// NaN and negative distances become 0, and positive infinity becomes the length. The cast to float
// can round a little above the double length; FindPiece allows for that.
float PinDistance(float d, double length) {
  if (std::isnan(d) || d < 0) return 0;
  return static_cast<float>(std::min<double>(d, length));
}

}  // namespace

// Computes in double and narrows at the end. Only the points that belong to the verb are read, so
// the rest of p may hold leftovers.
Point EvaluateSegment(PathVerb verb, const Point p[4], float weight, float tf) {
  const double t = tf, u = 1 - t;
  switch (verb) {
    case PathVerb::kLine:
      return {static_cast<float>(u * p[0].x + t * p[1].x), static_cast<float>(u * p[0].y + t * p[1].y)};
    case PathVerb::kQuad: {
      double a = u * u, b = 2 * u * t, c = t * t;
      return {static_cast<float>(a * p[0].x + b * p[1].x + c * p[2].x),
              static_cast<float>(a * p[0].y + b * p[1].y + c * p[2].y)};
    }
    case PathVerb::kConic: {
      // d normalises the weighted terms. With weight 1 it is (u + t)² = 1 and the result is the
      // plain quad; with weight 2 at t = 0.5 the terms are 0.25, 1 and 0.25, so the control point
      // counts for two thirds.
      double a = u * u, b = 2 * u * t * weight, c = t * t, d = a + b + c;
      return {static_cast<float>((a * p[0].x + b * p[1].x + c * p[2].x) / d),
              static_cast<float>((a * p[0].y + b * p[1].y + c * p[2].y) / d)};
    }
    case PathVerb::kCubic: {
      double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      return {static_cast<float>(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x),
              static_cast<float>(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y)};
    }
    default: return p[0];
  }
}

// Coinciding points can make this zero: a quad with p[0] equal to p[1] has no derivative at t = 0.
// GetPosTan then falls back to a chord.
Point SegmentDerivative(PathVerb verb, const Point p[4], float weight, float tf) {
  const double t = tf, u = 1 - t;
  switch (verb) {
    case PathVerb::kLine: return {p[1].x - p[0].x, p[1].y - p[0].y};
    case PathVerb::kQuad:
      return {static_cast<float>(2 * (u * (p[1].x - p[0].x) + t * (p[2].x - p[1].x))),
              static_cast<float>(2 * (u * (p[1].y - p[0].y) + t * (p[2].y - p[1].y)))};
    case PathVerb::kConic: {
      // Quotient rule on N(t) / D(t); only the direction matters, so the D² is dropped.
      double w = weight;
      double a = u * u, b = 2 * u * t * w, c = t * t, d = a + b + c;
      double da = -2 * u, db = 2 * w * (1 - 2 * t), dc = 2 * t, dd = da + db + dc;
      double nx = a * p[0].x + b * p[1].x + c * p[2].x, ny = a * p[0].y + b * p[1].y + c * p[2].y;
      double dnx = da * p[0].x + db * p[1].x + dc * p[2].x, dny = da * p[0].y + db * p[1].y + dc * p[2].y;
      return {static_cast<float>(dnx * d - nx * dd), static_cast<float>(dny * d - ny * dd)};
    }
    case PathVerb::kCubic:
      return {static_cast<float>(
                  3 * (u * u * (p[1].x - p[0].x) + 2 * u * t * (p[2].x - p[1].x) + t * t * (p[3].x - p[2].x))),
              static_cast<float>(
                  3 * (u * u * (p[1].y - p[0].y) + 2 * u * t * (p[2].y - p[1].y) + t * t * (p[3].y - p[2].y)))};
    default: return {};
  }
}

// The tolerance shrinks as the scale grows: a resScale of 4 gives 0.025. A zero, negative or
// non-finite scale counts as 1.
PathMeasure::PathMeasure(const Path& path, bool forceClosed, float resScale)
    : tolerance_(kChordTolerance / (resScale > 0 && std::isfinite(resScale) ? resScale : 1.0f)) {
  PathIterator iter(path, forceClosed);
  Point pts[4];
  Contour contour;
  auto finish = [&] {
    if (contour.length > 0) contours_.push_back(std::move(contour));
    // Moving a contour copies its length and closed flag without clearing them, so without this
    // reset the next contour would start at the old distance.
    contour = Contour();
  };
  for (PathVerb verb = iter.Next(pts); verb != PathVerb::kDone; verb = iter.Next(pts)) {
    switch (verb) {
      case PathVerb::kMove: finish(); break;
      case PathVerb::kClose: contour.closed = true; break;
      default: {
        Segment segment{verb, {pts[0], pts[1], pts[2], pts[3]}, verb == PathVerb::kConic ? iter.ConicWeight() : 1};
        AddSegment(contour, segment);
        break;
      }
    }
  }
  // No move follows the last contour, so it has to be stored here.
  finish();
}

void PathMeasure::AddSegment(Contour& contour, const Segment& segment) {
  const int last = segment.verb == PathVerb::kLine ? 1 : segment.verb == PathVerb::kCubic ? 3 : 2;
  contour.segments.push_back(segment);
  Subdivide(contour, contour.segments.size() - 1, 0, segment.points[0], 1, segment.points[last], 0);
}

// The first half is handled before the second, so pieces are appended in order of parameter and
// distance, which the binary search in FindPiece needs. The reference s stays valid through the
// recursion because only pieces are added, not segments.
void PathMeasure::Subdivide(Contour& contour, std::size_t index, float t0, Point p0, float t1, Point p1, int depth) {
  const Segment& s = contour.segments[index];
  if (s.verb != PathVerb::kLine && depth < kMaxSubdivisionDepth) {
    float tm = (t0 + t1) / 2;
    Point mid = EvaluateSegment(s.verb, s.points, s.weight, tm);
    Point chordMid{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    // Split while the curve bows away from its chord; the first levels always split
    // so that an S-shaped cubic whose middle lies on its chord is not taken as flat.
    if (depth < 2 || Distance(mid, chordMid) > tolerance_) {
      Subdivide(contour, index, t0, p0, tm, mid, depth + 1);
      Subdivide(contour, index, tm, mid, t1, p1, depth + 1);
      return;
    }
  }
  double length = Distance(p0, p1);
  // The negated test also catches NaN. Dropping such a chord keeps the running length finite and
  // leaves no piece of zero span.
  if (!(length > 0) || !std::isfinite(length)) return;
  contour.length += length;
  contour.pieces.push_back({index, t0, t1, contour.length});
}

float PathMeasure::Length() const {
  return current_ < contours_.size() ? static_cast<float>(contours_[current_].length) : 0;
}

bool PathMeasure::IsClosed() const { return current_ < contours_.size() && contours_[current_].closed; }

// The index stops at the contour count. From then on Length gives 0 and the position and segment
// queries return false; there is no way back to an earlier contour.
bool PathMeasure::NextContour() {
  if (current_ < contours_.size()) ++current_;
  return current_ < contours_.size();
}

// Needs a valid current contour. Finds the first piece ending at or after the distance: with ends
// at 3, 7 and 10, a distance of 5 or 7 gives the second piece, starting at 3.
const PathMeasure::Piece* PathMeasure::FindPiece(double distance, double* startOfPiece) const {
  const auto& pieces = contours_[current_].pieces;
  auto it = std::lower_bound(pieces.begin(), pieces.end(), distance,
                             [](const Piece& p, double d) { return p.endDistance < d; });
  // Reached when rounding has put the distance just past the last end.
  if (it == pieces.end()) it = pieces.end() - 1;
  *startOfPiece = it == pieces.begin() ? 0 : (it - 1)->endDistance;
  return &*it;
}

Point PathMeasure::PositionOn(const Piece& piece, double startOfPiece, double distance, float* t) const {
  const Segment& s = contours_[current_].segments[piece.segment];
  double span = piece.endDistance - startOfPiece;
  double fraction = span > 0 ? std::clamp((distance - startOfPiece) / span, 0.0, 1.0) : 0;
  *t = static_cast<float>(piece.t0 + (piece.t1 - piece.t0) * fraction);
  return EvaluateSegment(s.verb, s.points, s.weight, *t);
}

bool PathMeasure::GetPosTan(float distance, Point* position, Point* tangent) const {
  if (current_ >= contours_.size()) return false;
  const double d = PinDistance(distance, contours_[current_].length);
  double start = 0;
  const Piece* piece = FindPiece(d, &start);
  float t = 0;
  Point pos = PositionOn(*piece, start, d, &t);
  if (position) *position = pos;
  if (tangent) {
    const Segment& s = contours_[current_].segments[piece->segment];
    Point dir = SegmentDerivative(s.verb, s.points, s.weight, t);
    double len = std::hypot(double{dir.x}, double{dir.y});
    if (!(len > 0) || !std::isfinite(len)) {
      // A cusp: the piece's own chord gives the direction.
      Point a = EvaluateSegment(s.verb, s.points, s.weight, piece->t0);
      Point b = EvaluateSegment(s.verb, s.points, s.weight, piece->t1);
      dir = {b.x - a.x, b.y - a.y};
      len = std::hypot(double{dir.x}, double{dir.y});
    }
    *tangent = len > 0 ? Point{static_cast<float>(dir.x / len), static_cast<float>(dir.y / len)} : Point{};
  }
  return true;
}

bool PathMeasure::GetSegment(float startDistance, float stopDistance, Path& dst, bool startWithMoveTo) const {
  if (current_ >= contours_.size()) return false;
  const Contour& c = contours_[current_];
  const double from = PinDistance(startDistance, c.length);
  const double to = PinDistance(stopDistance, c.length);
  // Compared after pinning, so reversed distances, or two that both lie past the end, leave dst
  // untouched.
  if (!(from < to)) return false;
  double pieceStart = 0;
  const Piece* first = FindPiece(from, &pieceStart);
  float t = 0;
  Point p = PositionOn(*first, pieceStart, from, &t);
  if (startWithMoveTo) {
    dst.MoveTo(p.x, p.y);
  } else {
    dst.LineTo(p.x, p.y);
  }
  // Whole pieces strictly inside the range contribute their end points.
  for (const Piece* piece = first; piece != c.pieces.data() + c.pieces.size() && piece->endDistance < to; ++piece) {
    const Segment& s = c.segments[piece->segment];
    Point end = EvaluateSegment(s.verb, s.points, s.weight, piece->t1);
    dst.LineTo(end.x, end.y);
  }
  double lastStart = 0;
  const Piece* last = FindPiece(to, &lastStart);
  Point end = PositionOn(*last, lastStart, to, &t);
  dst.LineTo(end.x, end.y);
  return true;
}

}  // namespace torvi::sk
