/*
 * Holds an area as integer polygons, 10000 steps to one coordinate unit, and combines areas with
 * the Clipper library. The combining methods append their operand to log_ and Combine reads it
 * back from the last entry, so the entry must be pushed before the call. path_ mirrors the
 * polygons in floating point and is rebuilt after a transform or a successful combination. Polygon
 * lists are shared with log entries and clones, so a change installs a new list instead of editing
 * the current one.
 */
#include "imaging/drawing/region.h"

#include <limits>

#include <polyclipping/clipper.hpp>

#include "foundation/errors.h"
#include "foundation/values/saturate.h"
#include "imaging/image/render_budget.h"

namespace torvi::imaging {
namespace {

// Coordinates stay inside the polygon library's full range, so adding a polygon never
// fails on a huge or infinite input.
constexpr std::int64_t kMaxCoordinate = ClipperLib::hiRange;

// Rectangle edges are rounded here, while transformed points are truncated by the next function:
// 1.6 gives 2 here and 1 there.
std::int64_t RoundCoordinate(double v) { return RoundSaturated<std::int64_t>(v, -kMaxCoordinate, kMaxCoordinate); }
std::int64_t TruncateCoordinate(double v) {
  return TruncateSaturated<std::int64_t>(v, -kMaxCoordinate, kMaxCoordinate);
}

// Our numbering of clip types and fill rules is not the library's.
ClipperLib::ClipType ToLibraryClipType(std::int32_t clipType) {
  // The -1 found in log entries that combine nothing is refused like any other unknown number.
  switch (clipType) {
    case Region::kIntersect: return ClipperLib::ctIntersection;
    case Region::kUnion: return ClipperLib::ctUnion;
    case Region::kDifference: return ClipperLib::ctDifference;
    case Region::kXor: return ClipperLib::ctXor;
    default: throw ArgumentOutOfRangeException("Not a clip type.", "clipType");
  }
}

ClipperLib::PolyFillType ToLibraryFillRule(std::int32_t fillRule) {
  switch (fillRule) {
    case Region::kEvenOdd: return ClipperLib::pftEvenOdd;
    case Region::kNonZero: return ClipperLib::pftNonZero;
    case 2: return ClipperLib::pftPositive;
    case 3: return ClipperLib::pftNegative;
    default: throw ArgumentOutOfRangeException("Not a fill rule.", "fillRule");
  }
}

ClipperLib::Paths ToLibraryPaths(const RegionPolygons& polygons) {
  ClipperLib::Paths paths(polygons.size());
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    paths[i].reserve(polygons[i].size());
    for (const RegionPoint& p : polygons[i]) paths[i].emplace_back(p.x, p.y);
  }
  return paths;
}

void FromLibraryPaths(const ClipperLib::Paths& paths, RegionPolygons& polygons) {
  polygons.resize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    polygons[i].clear();
    polygons[i].reserve(paths[i].size());
    for (const ClipperLib::IntPoint& p : paths[i]) polygons[i].push_back(RegionPoint{p.X, p.Y});
  }
}

sk::Rect WholePlaneEdges() {
  return sk::Rect{WholePlaneRect::kLeft, WholePlaneRect::kTop, WholePlaneRect::kRight, WholePlaneRect::kBottom};
}

sk::Rect EdgesOf(RectangleF r) { return sk::Rect{r.x, r.y, r.x + r.width, r.y + r.height}; }

template <typename Paths>
std::uint64_t PointsIn(const Paths& paths) {
  std::uint64_t count = 0;
  for (const auto& path : paths) count += path.size();
  return count;
}

std::shared_ptr<const sk::Path> PathOfRect(const sk::Rect& edges) {
  auto path = std::make_shared<sk::Path>();
  path->AddRect(edges, sk::PathDirection::kClockwise);
  return path;
}

}  // namespace

Region::Region() : source_(WholePlaneRect{}) {
  const sk::Rect e = WholePlaneEdges();
  polygons_->push_back(RectToPolygon(e.left, e.top, e.right, e.bottom));
  log_.push_back(RegionLogEntry{WholePlaneRect{}, polygons_, RegionLogEntry::kWholePlane, -1});
  path_ = PathOfRect(e);
}

Region::Region(RectangleF rect) : source_(rect) {
  const sk::Rect e = EdgesOf(rect);
  polygons_->push_back(RectToPolygon(e.left, e.top, e.right, e.bottom));
  log_.push_back(RegionLogEntry{rect, polygons_, RegionLogEntry::kRectangle, -1});
  path_ = PathOfRect(e);
}

Region::Region(const sk::Path& path) {
  auto copy = std::make_shared<const sk::Path>(path);
  source_ = copy;
  // path_ keeps the path as given, while polygons_ gets one polygon of its points with the
  // fractions dropped. The two differ until RebuildPath derives path_ from the polygons.
  path_ = copy;
  polygons_->push_back(PointsToPolygon(path.Points(), kScale));
  log_.push_back(RegionLogEntry{copy, polygons_, RegionLogEntry::kPathOrRegion, -1});
}

std::unique_ptr<Region> Region::Clone() const {
  auto copy = std::make_unique<Region>(RectangleF{});
  copy->source_ = source_;
  copy->polygons_ = polygons_;
  copy->path_ = path_;
  // Only the newest entry is carried over, so a clone's log does not tell how its polygons came
  // about. The log must not be empty for end() - 1 to exist; the constructors and Reset each leave
  // one entry.
  copy->log_.assign(log_.end() - 1, log_.end());
  copy->fillRule_ = fillRule_;
  return copy;
}

void Region::Reset() {
  const RectangleF zero{};
  source_ = zero;
  log_.clear();
  polygons_ = std::make_shared<RegionPolygons>();
  polygons_->push_back(RectToPolygon(0, 0, 0, 0));
  log_.push_back(RegionLogEntry{zero, polygons_, RegionLogEntry::kReset, -1});
  path_ = std::make_shared<const sk::Path>();
}

void Region::Transform(const sk::Matrix& m) {
  auto moved = std::make_shared<RegionPolygons>(*polygons_);
  for (RegionPolygon& polygon : *moved) {
    for (RegionPoint& p : polygon) p = TransformPoint(p, m);
  }
  polygons_ = std::move(moved);
  RebuildPath();
}

bool Region::CombineRect(RectangleF r, std::int32_t clipType) {
  const sk::Rect e = EdgesOf(r);
  auto operand = std::make_shared<RegionPolygons>();
  operand->push_back(RectToPolygon(e.left, e.top, e.right, e.bottom));
  log_.push_back(RegionLogEntry{r, std::move(operand), RegionLogEntry::kRectangle, clipType});
  return Combine(clipType);
}

bool Region::UnionRects(std::span<const RectangleF> rects) {
  auto operand = std::make_shared<RegionPolygons>();
  operand->reserve(rects.size());
  for (const RectangleF& r : rects) {
    const sk::Rect e = EdgesOf(r);
    operand->push_back(RectToPolygon(e.left, e.top, e.right, e.bottom));
  }
  log_.push_back(RegionLogEntry{operand, operand, RegionLogEntry::kPathOrRegion, kUnion});
  return Combine(kUnion);
}

bool Region::CombineRegion(const Region& other, std::int32_t clipType) {
  // The other region's list is shared, not copied. A later change gives that region a new list and
  // leaves this entry as it is. A region combined with itself simply supplies one list as both
  // inputs.
  log_.push_back(RegionLogEntry{other.polygons_, other.polygons_, RegionLogEntry::kPathOrRegion, clipType});
  return Combine(clipType);
}

std::uint64_t Region::PointCount() const { return PointsIn(*polygons_); }

void Region::Complement(const Region& other) {
  // The work is done on a clone, so other keeps its polygons and log. This region takes over just
  // the resulting list; its own log gains no entry.
  std::unique_ptr<Region> difference = other.Clone();
  difference->Exclude(*this);
  polygons_ = difference->polygons_;
  RebuildPath();
}

bool Region::Combine(std::int32_t clipType) {
  const ClipperLib::ClipType type = ToLibraryClipType(clipType);
  const ClipperLib::PolyFillType fill = ToLibraryFillRule(fillRule_);
  // Inputs past the bound are not combined at all (nor converted): the result can only
  // be larger.
  // A bound of the region's own is still a refusal the render's budget records (as
  // a take it can never grant), so the players set the unsupported flag.
  constexpr std::uint64_t kRefused = std::numeric_limits<std::uint64_t>::max();
  // Two plain rectangles cost 5 + 5 = 10 points here; the points of the result are charged
  // separately once it is known.
  const std::uint64_t inputs = PointCount() + PointsIn(*log_.back().operandPolygons);
  if (!TakeFromRenderBudget(BudgetKind::kRegionPieces, inputs > kMaxPoints ? kRefused : inputs)) return false;
  const ClipperLib::Paths clip = ToLibraryPaths(*log_.back().operandPolygons);
  const ClipperLib::Paths subject = ToLibraryPaths(*polygons_);
  ClipperLib::Paths solution;
  bool succeeded = false;
  try {
    // Without this option the library would drop vertices lying on a straight line between their
    // neighbours.
    ClipperLib::Clipper clipper(ClipperLib::ioPreserveCollinear);
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    succeeded = clipper.Execute(type, solution, fill, fill);
  } catch (const ClipperLib::clipperException&) {
    succeeded = false;
  }
  if (!succeeded) {
    polygons_ = std::make_shared<RegionPolygons>();  // the path mirror keeps its old state
    return false;
  }
  const std::uint64_t outputs = PointsIn(solution);
  // A refusal here discards the finished solution and leaves polygons_ and path_ as they were,
  // unlike a library failure, which empties the polygons.
  if (!TakeFromRenderBudget(BudgetKind::kRegionPieces, outputs > kMaxPoints ? kRefused : outputs)) return false;
  auto combined = std::make_shared<RegionPolygons>();
  FromLibraryPaths(solution, *combined);
  polygons_ = std::move(combined);
  RebuildPath();
  return true;
}

std::vector<std::vector<PointF>> Region::GetPolygons() const {
  std::vector<std::vector<PointF>> out;
  out.reserve(polygons_->size());
  for (const RegionPolygon& polygon : *polygons_) {
    std::vector<PointF> points;
    if (polygon.empty()) {
      // An empty polygon becomes one point at the origin, so the outer list keeps one entry per
      // polygon.
      points.push_back(PointF{});
    } else {
      points.reserve(polygon.size() + 1);
      for (const RegionPoint& p : polygon) points.push_back(ToFloatPoint(p));
      // The first point is repeated without a look at whether the outline is closed already: three
      // corners give four points, and the five of RectToPolygon give six.
      points.push_back(points.front());
    }
    out.push_back(std::move(points));
  }
  return out;
}

void Region::RebuildPath() {
  auto path = std::make_shared<sk::Path>();
  for (const RegionPolygon& polygon : *polygons_) {
    if (polygon.empty()) continue;
    const PointF first = ToFloatPoint(polygon.front());
    path->MoveTo(first.x, first.y);
    for (std::size_t i = 1; i < polygon.size(); ++i) {
      const PointF p = ToFloatPoint(polygon[i]);
      path->LineTo(p.x, p.y);
    }
  }
  path_ = std::move(path);
}

RegionPolygon Region::RectToPolygon(float left, float top, float right, float bottom) {
  // Scaling in double avoids a second loss of precision before the rounding. A rectangle from (0,
  // 0) to (1.5, 2) gives (0, 0), (15000, 0), (15000, 20000), (0, 20000) and (0, 0) again.
  const std::int64_t l = RoundCoordinate(double{left} * kScale);
  const std::int64_t t = RoundCoordinate(double{top} * kScale);
  const std::int64_t r = RoundCoordinate(double{right} * kScale);
  const std::int64_t b = RoundCoordinate(double{bottom} * kScale);
  return RegionPolygon{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
}

RegionPolygon Region::PointsToPolygon(std::span<const sk::Point> points, double scale) {
  // Fractions are dropped before scaling: 0.9 becomes 0 and -1.5 becomes -10000.
  auto convert = [scale](float v) {
    // Going through a 32-bit integer also limits the coordinate to that type's range before it is
    // scaled.
    const float whole = static_cast<float>(TruncateSaturated<std::int32_t>(v));
    return RoundCoordinate(static_cast<double>(whole) * scale);
  };
  RegionPolygon polygon;
  polygon.reserve(points.size());
  for (const sk::Point& p : points) polygon.push_back(RegionPoint{convert(p.x), convert(p.y)});
  return polygon;
}

RegionPoint Region::TransformPoint(RegionPoint p, const sk::Matrix& m) {
  const PointF f = ToFloatPoint(p);
  // m[0] to m[2] make x and m[3] to m[5] make y; later entries are not read. With m[0] = 1, m[1] =
  // 0 and m[2] = 1.5, a stored x of 20000 becomes 2, moves to 3.5 and is stored as 35000.
  const float x = (f.x * m[0] + f.y * m[1] + m[2]) * 10000.0f;
  const float y = (f.x * m[3] + f.y * m[4] + m[5]) * 10000.0f;
  return RegionPoint{TruncateCoordinate(x), TruncateCoordinate(y)};
}

PointF Region::ToFloatPoint(RegionPoint p) {
  // A float holds whole numbers exactly up to 16777216, so coordinates beyond about 1677.7 can
  // lose their last stored steps here.
  return PointF{static_cast<float>(p.x) / 10000.0f, static_cast<float>(p.y) / 10000.0f};
}

}  // namespace torvi::imaging
