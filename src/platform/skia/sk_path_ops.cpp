#include "platform/skia/sk_path_ops.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

#include "foundation/values/saturate.h"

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

 private:
  ClipperLib::Paths contours_;
};

}  // namespace

bool Simplify(const Path& path, Path& out) {
  out.Reset();
  out.SetFillType(PathFillType::kWinding);
  for (const Point& p : path.Points())
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  Flattener flat;
  PathIterator walk(path, true);
  Point points[4];
  for (PathVerb verb = walk.Next(points); verb != PathVerb::kDone; verb = walk.Next(points)) {
    switch (verb) {
      case PathVerb::kMove: flat.Move(points[0]); break;
      case PathVerb::kLine: flat.Add(points[1]); break;
      case PathVerb::kQuad: flat.Quad(points); break;
      case PathVerb::kConic: flat.Conic(points, walk.ConicWeight()); break;
      case PathVerb::kCubic: flat.Cubic(points); break;
      default: break;
    }
  }
  const bool evenOdd = path.FillType() == PathFillType::kEvenOdd || path.FillType() == PathFillType::kInverseEvenOdd;
  ClipperLib::Paths simple;
  ClipperLib::SimplifyPolygons(flat.Contours(), simple, evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
  for (const ClipperLib::Path& contour : simple) {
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
  return true;
}

}  // namespace torvi::sk
