#pragma once
// A clip region: an area of the plane held as polygons with integer coordinates (float
// coordinates times 10000), changed in place by boolean operations under the non-zero
// fill rule. The metafile players keep each device context's clip as one.

#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "platform/skia/sk_matrix.h"
#include "platform/skia/sk_path.h"

namespace torvi::imaging {

struct RegionPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const RegionPoint&, const RegionPoint&) = default;
};
using RegionPolygon = std::vector<RegionPoint>;
using RegionPolygons = std::vector<RegionPolygon>;
// Polygon sets are shared by reference between a region, its clones and the log
// entries of the regions it was combined into, so a set is never changed once made:
// every change makes a new one.
using PolygonSet = std::shared_ptr<RegionPolygons>;

// The rectangle of the whole plane, by its edges.
struct WholePlaneRect {
  static constexpr float kLeft = -4194304, kTop = -4194304, kRight = 8388608, kBottom = 8388608;
};

using RegionSource = std::variant<WholePlaneRect, RectangleF, std::shared_ptr<const sk::Path>>;

// One step of a region's history. Only the last entry's operand polygons are read (by
// the combination that appended it), so a clone keeps the last entry alone.
struct RegionLogEntry {
  static constexpr std::int32_t kRectangle = 10000;
  static constexpr std::int32_t kWholePlane = 10001;
  static constexpr std::int32_t kReset = 10002;
  static constexpr std::int32_t kPathOrRegion = 10003;

  std::variant<WholePlaneRect, RectangleF, std::shared_ptr<const sk::Path>, PolygonSet> operand;
  PolygonSet operandPolygons;
  std::int32_t kind = 0;
  std::int32_t clipType = -1;  // -1 for entries that are not combinations
};

class Region final : public Object {
 public:
  static constexpr double kScale = 10000;
  // The most polygon points one combination may make. A file can ask for regions whose
  // pieces grow with the square of its records (strips combined in xor, a self-crossing
  // path); a combination past this is left undone and reports false, and every point a
  // combination reads is taken from the render's budget as well.
  static constexpr std::uint64_t kMaxPoints = std::uint64_t{1} << 18;

  // Clip types.
  static constexpr std::int32_t kIntersect = 1;
  static constexpr std::int32_t kUnion = 2;
  static constexpr std::int32_t kDifference = 3;  // this minus the operand
  static constexpr std::int32_t kXor = 4;
  // Fill rules.
  static constexpr std::int32_t kEvenOdd = 0;
  static constexpr std::int32_t kNonZero = 1;

  // The whole plane.
  Region();
  explicit Region(RectangleF rect);
  // One polygon through every point of the path in order (contours are not split and
  // control points count as vertices), each coordinate truncated to a whole unit.
  explicit Region(const sk::Path& path);

  // Shares the polygons and the path mirror with this region (a change to either
  // region makes its own): saving a clip costs nothing however many pieces it has.
  std::unique_ptr<Region> Clone() const;
  // Empty: one polygon of five points at the origin.
  void Reset();
  // Maps every point by the first six values of the matrix (perspective ignored),
  // truncating the results.
  void Transform(const sk::Matrix& m);

  // Each combination reports whether it was done: false when the polygon library
  // failed or the result would pass kMaxPoints or the render's budget, and then the
  // region is as it was.
  bool IntersectRect(RectangleF r) { return CombineRect(r, kIntersect); }
  bool UnionRect(RectangleF r) { return CombineRect(r, kUnion); }
  // The union with all the rectangles in one pass, as a region's rectangles are read.
  bool UnionRects(std::span<const RectangleF> rects);
  bool Intersect(const Region& other) { return CombineRegion(other, kIntersect); }
  bool Union(const Region& other) { return CombineRegion(other, kUnion); }
  bool Xor(const Region& other) { return CombineRegion(other, kXor); }
  bool Exclude(const Region& other) { return CombineRegion(other, kDifference); }
  // This region becomes other minus this region; other is unchanged.
  void Complement(const Region& other);

  // One array per polygon: its points as floats, then the first point again.
  std::vector<std::vector<PointF>> GetPolygons() const;
  void Dispose() {}

  const RegionPolygons& Polygons() const { return *polygons_; }
  const sk::Path& PathMirror() const { return *path_; }
  // The points of all the polygons.
  std::uint64_t PointCount() const;
  const std::vector<RegionLogEntry>& Log() const { return log_; }
  std::int32_t FillRule() const { return fillRule_; }

  static RegionPolygon RectToPolygon(float left, float top, float right, float bottom);
  static RegionPolygon PointsToPolygon(std::span<const sk::Point> points, double scale);
  static RegionPoint TransformPoint(RegionPoint p, const sk::Matrix& m);
  static PointF ToFloatPoint(RegionPoint p);

 private:
  bool CombineRect(RectangleF r, std::int32_t clipType);
  bool CombineRegion(const Region& other, std::int32_t clipType);
  bool Combine(std::int32_t clipType);
  void RebuildPath();

  RegionSource source_;
  std::vector<RegionLogEntry> log_;
  std::shared_ptr<const sk::Path> path_ = std::make_shared<const sk::Path>();
  PolygonSet polygons_ = std::make_shared<RegionPolygons>();
  std::int32_t fillRule_ = kNonZero;
};

}  // namespace torvi::imaging
