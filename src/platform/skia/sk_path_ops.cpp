#include "platform/skia/sk_path_ops.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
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
  // Per contour, whether a close verb ended it.
  std::vector<bool>& Closed() { return closed_; }

  // The path's contours flattened; forceClose closes every contour.
  static Flattener Of(const Path& path, bool forceClose) {
    Flattener flat;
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
};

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
  Flattener flat = Flattener::Of(path, true);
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
  Flattener flat = Flattener::Of(filtered ? dashed : path, false);
  // Half the width in the library's units, kept inside its range. Round joins and caps
  // take their steps within a thousandth of it, so a wide stroke costs no more points.
  const double delta = std::min(static_cast<double>(width) / 2 * kScale, static_cast<double>(kLimit));
  // The polygon library takes the miter limit as a multiple of the half width, which is
  // the ratio to the whole width the paint holds; it uses 2 for anything below.
  ClipperLib::ClipperOffset offset(std::max(2.0, static_cast<double>(paint.StrokeMiter())),
                                   std::max(kTolerance * kScale, delta / 1000));
  const ClipperLib::JoinType join = JoinOf(paint.Join());
  flat.Closed().resize(flat.Contours().size(), false);
  for (std::size_t i = 0; i < flat.Contours().size(); ++i) {
    offset.AddPath(flat.Contours()[i], join, flat.Closed()[i] ? ClipperLib::etClosedLine : EndOf(paint.Cap()));
  }
  ClipperLib::Paths outline;
  offset.Execute(outline, delta);
  AddContours(outline, out);
  return true;
}

}  // namespace torvi::sk
