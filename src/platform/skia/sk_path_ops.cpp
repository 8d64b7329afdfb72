#include "platform/skia/sk_path_ops.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "foundation/values/saturate.h"
#include "platform/skia/sk_path_effect.h"

namespace torvi::sk {

namespace {

// Coordinates in 1/4096 unit for the polygon library, kept far inside its range.
constexpr double kScale = 4096;
constexpr long long kLimit = 1LL << 44;
// Flattening tolerance in units, and the most segments one curve becomes.
constexpr double kTolerance = 0.01;
constexpr int kMaxSegments = 1024;

class Flattener {
 public:
  void Move(Point p) {
    contours_.emplace_back();
    Add(p);
  }
  void Add(Point p) {
    // Past the bound the points are not used: no more are made.
    if (++points_ > maxPoints_) return;
    if (contours_.empty()) contours_.emplace_back();
    contours_.back().emplace_back(RoundSaturated<long long>(p.x * kScale, -kLimit, kLimit),
                                  RoundSaturated<long long>(p.y * kScale, -kLimit, kLimit));
  }
  // Segments from the size of the curve's second differences (Wang's bound).
  static int Segments(double secondDifference, double factor) {
    const double n = std::ceil(std::sqrt(factor * secondDifference / kTolerance));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxSegments)));
  }
  void Quad(const Point p[3]) {
    const double d = std::hypot(p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y);
    const int n = Segments(d, 0.25);
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n, u = 1 - t;
      Add({static_cast<float>(u * u * p[0].x + 2 * u * t * p[1].x + t * t * p[2].x),
           static_cast<float>(u * u * p[0].y + 2 * u * t * p[1].y + t * t * p[2].y)});
    }
  }
  void Conic(const Point p[3], double w) {
    const double d = std::hypot(p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y);
    // A heavy weight bends the curve harder than its quad: more segments.
    const int n = std::min(kMaxSegments, Segments(d, 0.25) * (w > 1 ? 2 : 1));
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n, u = 1 - t;
      const double b0 = u * u, b1 = 2 * w * u * t, b2 = t * t, sum = b0 + b1 + b2;
      Add({static_cast<float>((b0 * p[0].x + b1 * p[1].x + b2 * p[2].x) / sum),
           static_cast<float>((b0 * p[0].y + b1 * p[1].y + b2 * p[2].y) / sum)});
    }
  }
  void Cubic(const Point p[4]) {
    const double d = std::max(std::hypot(p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y),
                              std::hypot(p[1].x - 2 * p[2].x + p[3].x, p[1].y - 2 * p[2].y + p[3].y));
    const int n = Segments(d, 0.75);
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n, u = 1 - t;
      const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
      Add({static_cast<float>(b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x),
           static_cast<float>(b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y)});
    }
  }
  ClipperLib::Paths& Contours() { return contours_; }
  bool TooManyPoints() const { return points_ > maxPoints_; }
  // Per contour, whether a close verb ended it.
  std::vector<bool>& Closed() { return closed_; }

  // The path's contours flattened; forceClose closes every contour. Past maxPoints
  // points flattening stops (TooManyPoints).
  static Flattener Of(const Path& path, bool forceClose,
                      std::size_t maxPoints = std::numeric_limits<std::size_t>::max()) {
    Flattener flat;
    flat.maxPoints_ = maxPoints;
    PathIterator walk(path, forceClose);
    Point points[4];
    for (PathVerb verb = walk.Next(points); verb != PathVerb::kDone; verb = walk.Next(points)) {
      switch (verb) {
        case PathVerb::kMove: flat.Move(points[0]); break;
        case PathVerb::kLine: flat.Add(points[1]); break;
        case PathVerb::kQuad: flat.Quad(points); break;
        case PathVerb::kConic: flat.Conic(points, walk.ConicWeight()); break;
        case PathVerb::kCubic: flat.Cubic(points); break;
        case PathVerb::kClose: flat.Close(); break;
        default: break;
      }
    }
    return flat;
  }

 private:
  void Close() {
    if (closed_.size() < contours_.size()) closed_.resize(contours_.size(), false);
    if (!closed_.empty()) closed_.back() = true;
  }

  ClipperLib::Paths contours_;
  std::vector<bool> closed_;
  std::size_t points_ = 0;
  std::size_t maxPoints_ = std::numeric_limits<std::size_t>::max();
};

// Whether two segments meet other than at an end they share: they cross, one ends on
// the other, or they overlap along a line.
bool Meet(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
          const ClipperLib::IntPoint& d) {
  auto side = [](const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& q, const ClipperLib::IntPoint& r) {
    const double turn = static_cast<double>(q.X - p.X) * static_cast<double>(r.Y - p.Y) -
                        static_cast<double>(q.Y - p.Y) * static_cast<double>(r.X - p.X);
    return (turn > 0) - (turn < 0);
  };
  const int c1 = side(a, b, c), d1 = side(a, b, d), a2 = side(c, d, a), b2 = side(c, d, b);
  if (c1 * d1 > 0 || a2 * b2 > 0) return false;
  if (c1 == 0 && d1 == 0) {
    // On one line: they meet when their extents along it overlap by more than a point.
    const bool alongX = std::llabs(b.X - a.X) >= std::llabs(b.Y - a.Y);
    auto low = [&](const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& q) {
      return alongX ? std::min(p.X, q.X) : std::min(p.Y, q.Y);
    };
    auto high = [&](const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& q) {
      return alongX ? std::max(p.X, q.X) : std::max(p.Y, q.Y);
    };
    return std::min(high(a, b), high(c, d)) > std::max(low(a, b), low(c, d));
  }
  return !(a == c || a == d || b == c || b == d);
}

// Whether the contours stay within the bounds of Simplify: a sweep over x that counts
// the pairs of segments that meet and stops at the first bound passed. Every contour
// is closed unless closed says otherwise (one flag per contour; an open one has no
// segment back to its start).
bool WithinSimplifyBounds(const ClipperLib::Paths& contours, const std::vector<bool>* closed = nullptr) {
  struct Segment {
    ClipperLib::IntPoint a, b;
    ClipperLib::cInt minX, maxX, minY, maxY;
  };
  std::vector<Segment> segments;
  for (std::size_t c = 0; c < contours.size(); ++c) {
    const ClipperLib::Path& contour = contours[c];
    const bool open = closed && c < closed->size() && !(*closed)[c];
    for (std::size_t k = 0; k + (open ? 1 : 0) < contour.size() && contour.size() > 1; ++k) {
      const ClipperLib::IntPoint& a = contour[k];
      const ClipperLib::IntPoint& b = contour[(k + 1) % contour.size()];
      if (a == b) continue;
      segments.push_back({a, b, std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y)});
    }
  }
  std::sort(segments.begin(), segments.end(), [](const Segment& s, const Segment& t) { return s.minX < t.minX; });
  std::vector<const Segment*> active;
  std::uint64_t pairs = 0, crossings = 0;
  for (const Segment& s : segments) {
    pairs += active.size();
    if (pairs > kMaxCrossingPairs) return false;
    std::erase_if(active, [&](const Segment* t) { return t->maxX < s.minX; });
    for (const Segment* t : active) {
      if (t->maxY < s.minY || s.maxY < t->minY) continue;
      if (Meet(s.a, s.b, t->a, t->b) && ++crossings > kMaxSimplifyCrossings) return false;
    }
    active.push_back(&s);
  }
  return true;
}

bool HasFinitePoints(const Path& path) {
  for (const Point& p : path.Points())
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Contours of the polygon library as closed contours of out.
void AddContours(const ClipperLib::Paths& contours, Path& out) {
  for (const ClipperLib::Path& contour : contours) {
    if (contour.size() < 3) continue;
    for (std::size_t k = 0; k < contour.size(); ++k) {
      const auto x = static_cast<float>(static_cast<double>(contour[k].X) / kScale);
      const auto y = static_cast<float>(static_cast<double>(contour[k].Y) / kScale);
      if (k == 0) {
        out.MoveTo(x, y);
      } else {
        out.LineTo(x, y);
      }
    }
    out.Close();
  }
}

ClipperLib::JoinType JoinOf(StrokeJoin join) {
  switch (join) {
    case StrokeJoin::kMiter: return ClipperLib::jtMiter;
    case StrokeJoin::kRound: return ClipperLib::jtRound;
    default: return ClipperLib::jtSquare;
  }
}

ClipperLib::EndType EndOf(StrokeCap cap) {
  switch (cap) {
    case StrokeCap::kRound: return ClipperLib::etOpenRound;
    case StrokeCap::kSquare: return ClipperLib::etOpenSquare;
    default: return ClipperLib::etOpenButt;
  }
}

}  // namespace

bool Simplify(const Path& path, Path& out) {
  out.Reset();
  out.SetFillType(PathFillType::kWinding);
  if (!HasFinitePoints(path)) return false;
  Flattener flat = Flattener::Of(path, true, kMaxSimplifyPoints);
  if (flat.TooManyPoints() || !WithinSimplifyBounds(flat.Contours())) {
    out = path;
    out.SetFillType(PathFillType::kWinding);
    return true;
  }
  const bool evenOdd = path.FillType() == PathFillType::kEvenOdd || path.FillType() == PathFillType::kInverseEvenOdd;
  ClipperLib::Paths simple;
  ClipperLib::SimplifyPolygons(flat.Contours(), simple, evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
  AddContours(simple, out);
  return true;
}

bool FillPathWithPaint(const Path& path, const Paint& paint, Path& out) {
  out.Reset();
  out.SetFillType(PathFillType::kWinding);
  const float width = paint.StrokeWidth() > 0 ? paint.StrokeWidth() : 1.0f;
  if (!HasFinitePoints(path) || !std::isfinite(width)) return false;
  // Dashes are cut first, as the stroke would draw them.
  Path dashed;
  const bool filtered = paint.GetPathEffect() && paint.GetPathEffect()->FilterPath(path, dashed, 1);
  // The outline is the union of the stroke's pieces, which costs what simplifying
  // costs: a path past the same bounds is refused rather than outlined.
  Flattener flat = Flattener::Of(filtered ? dashed : path, false, kMaxSimplifyPoints);
  flat.Closed().resize(flat.Contours().size(), false);
  if (flat.TooManyPoints() || !WithinSimplifyBounds(flat.Contours(), &flat.Closed())) return false;
  // Half the width in the library's units, kept inside its range. Round joins and caps
  // take their steps within a thousandth of it, so a wide stroke costs no more points.
  const double delta = std::min(static_cast<double>(width) / 2 * kScale, static_cast<double>(kLimit));
  // The polygon library takes the miter limit as a multiple of the half width, which is
  // the ratio to the whole width the paint holds; it uses 2 for anything below.
  ClipperLib::ClipperOffset offset(std::max(2.0, static_cast<double>(paint.StrokeMiter())),
                                   std::max(kTolerance * kScale, delta / 1000));
  const ClipperLib::JoinType join = JoinOf(paint.Join());
  for (std::size_t i = 0; i < flat.Contours().size(); ++i) {
    offset.AddPath(flat.Contours()[i], join, flat.Closed()[i] ? ClipperLib::etClosedLine : EndOf(paint.Cap()));
  }
  ClipperLib::Paths outline;
  offset.Execute(outline, delta);
  AddContours(outline, out);
  return true;
}

}  // namespace torvi::sk
