/*
 * Carries geometry between the drawing model and the layer in both directions. Towards the layer,
 * each figure is walked by a visitor that writes verbs into one path; the other way, a loop over
 * path verbs fills one figure per contour. Conics pass through a recursive split before they
 * become cubics, because the model's curve segment is cubic. Point lists take one of two routes: a
 * path holding a curve is measured and sampled, while a path of lines gives its stored points.
 */
#include "rendering/paint/sk_conversions.h"

#include <cmath>
#include <limits>

#include "foundation/errors.h"
#include "platform/skia/sk_path_measure.h"

namespace torvi::rendering {

namespace {

PointF FromSk(sk::Point p) { return {p.x, p.y}; }

// Emits the figures of a VectorPath into a layer path, moving to the first point of
// each figure.
class SkPathBuilder final : public imaging::PathVisitor {
 public:
  explicit SkPathBuilder(sk::Path& path) : path_(path) {}

  // Resets the state kept per figure. The pending move makes the figure's first point a MoveTo, so
  // no line joins it to the figure before; the cleared emitted flag keeps EndFigure from writing a
  // close for a figure that drew nothing.
  bool BeginFigure(imaging::PathFigure&) override {
    movePending_ = true;
    emitted_ = false;
    return true;
  }
  bool EndFigure(imaging::PathFigure& figure) override {
    if (figure.IsClosed() && emitted_) path_.Close();
    return true;
  }
  bool VisitPolyline(imaging::PolylineSegment& segment) override {
    for (const PointF& p : segment.Points().Items()) Emit(p);
    return true;
  }
  bool VisitBezier(imaging::BezierSegment& segment) override {
    auto pts = segment.Points();
    // The start point goes through Emit, so it opens the figure when the curve comes first and
    // otherwise draws a line from the end of the previous segment, bridging a gap between the two.
    Emit(pts[0]);
    path_.CubicTo(pts[1].x, pts[1].y, pts[2].x, pts[2].y, pts[3].x, pts[3].y);
    return true;
  }

 private:
  void Emit(PointF p) {
    if (movePending_) {
      path_.MoveTo(p.x, p.y);
      movePending_ = false;
    } else {
      path_.LineTo(p.x, p.y);
    }
    emitted_ = true;
  }

  sk::Path& path_;
  bool movePending_ = true;
  bool emitted_ = false;
};

// The cubic through the same curve as the quadratic (p0, c, p1).
void AddQuadAsCubic(imaging::PathFigure& figure, sk::Point p0, sk::Point c, sk::Point p1) {
  figure.AddSegment(imaging::BezierSegment::FromQuadratic(FromSk(p0), FromSk(c), FromSk(p1)));
}

// A conic split into quadratics (two halvings, four pieces) and raised to cubics: well
// within a hundredth of a unit for the weights glyph and arc outlines use.
void AddConicAsCubics(imaging::PathFigure& figure, const sk::Point pts[3], float weight, int depth) {
  // Written as a negated test so that NaN enters this branch too; not being finite, it then takes
  // the route through the control point.
  if (!(weight > 0) || !std::isfinite(weight)) {
    // Not positive: a line; infinite: the two lines through the control point.
    if (std::isfinite(weight)) {
      figure.AddSegment(
          std::make_shared<imaging::PolylineSegment>(std::vector<PointF>{FromSk(pts[0]), FromSk(pts[2])}));
    } else {
      figure.AddSegment(std::make_shared<imaging::PolylineSegment>(
          std::vector<PointF>{FromSk(pts[0]), FromSk(pts[1]), FromSk(pts[2])}));
    }
    return;
  }
  // A conic of weight 1 is exactly a quadratic, so splitting stops early there. At depth 0 the
  // weight is simply dropped, which costs little because each halving pulls it towards 1: 0.7071
  // becomes 0.9239, then 0.9808.
  if (depth == 0 || std::fabs(weight - 1.0f) < 1e-6f) {
    AddQuadAsCubic(figure, pts[0], pts[1], pts[2]);
    return;
  }
  // Split at t = 1/2 in homogeneous form.
  const double w = weight;
  const double scale = 1.0 / (1.0 + w);
  // The curve point at t = 1/2, shared by both halves so they meet without a gap. For the quarter
  // circle (1,0), (1,1), (0,1) with weight 0.7071, scale is 0.5858, mid is (0.7071, 0.7071) and c1
  // is (1, 0.4142).
  const sk::Point mid{static_cast<float>((pts[0].x + 2 * w * pts[1].x + pts[2].x) * scale / 2),
                      static_cast<float>((pts[0].y + 2 * w * pts[1].y + pts[2].y) * scale / 2)};
  const sk::Point c1{static_cast<float>((pts[0].x + w * pts[1].x) * scale),
                     static_cast<float>((pts[0].y + w * pts[1].y) * scale)};
  const sk::Point c2{static_cast<float>((w * pts[1].x + pts[2].x) * scale),
                     static_cast<float>((w * pts[1].y + pts[2].y) * scale)};
  const float halfWeight = static_cast<float>(std::sqrt((1.0 + w) / 2.0));
  const sk::Point first[3] = {pts[0], c1, mid};
  const sk::Point second[3] = {mid, c2, pts[2]};
  AddConicAsCubics(figure, first, halfWeight, depth - 1);
  AddConicAsCubics(figure, second, halfWeight, depth - 1);
}

// Upper bound on sampling steps, 1048576, which limits both the running time and the size of a
// point list.
constexpr std::int64_t kMaxSamples = 1 << 20;

}  // namespace

sk::Matrix ToSkMatrix(const imaging::Matrix2D& m) {
  // Arguments go row by row, so M21 precedes M12; exchanging them would turn rotations the other
  // way.
  return sk::Matrix::MakeAll(m.M11(), m.M21(), m.Dx(), m.M12(), m.M22(), m.Dy());
}

std::unique_ptr<sk::Path> PathConverter::CreateSkPath(const imaging::VectorPath& path) {
  auto result = std::make_unique<sk::Path>();
  result->SetFillType(path.fillMode == 1 ? sk::PathFillType::kWinding : sk::PathFillType::kEvenOdd);
  SkPathBuilder builder(*result);
  for (const auto& figure : path.GetFigures()) {
    if (figure) figure->Accept(builder);
  }
  return result;
}

std::unique_ptr<imaging::VectorPath> PathConverter::FromSkPath(const sk::Path& path) {
  auto result = std::make_unique<imaging::VectorPath>();
  auto figure = std::make_shared<imaging::PathFigure>();
  // Added before the walk, so a path without verbs still gives one empty figure.
  result->AddFigure(figure);
  sk::PathIterator it(path, true);
  sk::Point pts[4];
  for (;;) {
    const sk::PathVerb verb = it.Next(pts);
    switch (verb) {
      case sk::PathVerb::kMove:
        // A move opens a new figure once the current one has segments. The leading move therefore
        // reuses the figure made above, and repeated moves leave no empty figures between
        // contours.
        if (!figure->GetSegments().empty()) {
          figure = std::make_shared<imaging::PathFigure>();
          result->AddFigure(figure);
        }
        break;
      case sk::PathVerb::kLine:
        figure->AddSegment(
            std::make_shared<imaging::PolylineSegment>(std::vector<PointF>{FromSk(pts[0]), FromSk(pts[1])}));
        break;
      case sk::PathVerb::kQuad: AddQuadAsCubic(*figure, pts[0], pts[1], pts[2]); break;
      case sk::PathVerb::kConic: AddConicAsCubics(*figure, pts, it.ConicWeight(), 2); break;
      case sk::PathVerb::kCubic:
        figure->AddSegment(
            std::make_shared<imaging::BezierSegment>(FromSk(pts[0]), FromSk(pts[1]), FromSk(pts[2]), FromSk(pts[3])));
        break;
      case sk::PathVerb::kClose: figure->SetClosed(true); break;
      case sk::PathVerb::kDone: return result;
    }
  }
}

bool PathConverter::HasSeveralContours(const sk::Path& path) {
  sk::PathIterator it(path, true);
  sk::Point pts[4];
  bool first = true;
  for (;;) {
    const sk::PathVerb verb = it.Next(pts);
    if (verb == sk::PathVerb::kDone) return false;
    if (verb == sk::PathVerb::kMove) {
      // The flag marks the first verb, not the first move: the move that opens the path is
      // ignored, and a move after it means a second contour.
      if (!first) return true;
    }
    first = false;
  }
}

PointList PathConverter::ToPointList(const sk::Path& path, bool force) {
  PointList result;
  if (!force && HasSeveralContours(path)) return result;
  const std::uint32_t curves = sk::kQuadSegment | sk::kConicSegment | sk::kCubicSegment;
  // One curve anywhere sends the whole path through sampling, its straight parts included.
  if ((path.SegmentMasks() & curves) != 0) {
    sk::PathMeasure measure(path, false, 1);
    const double length = measure.Length();
    // The negated comparison also rejects NaN, which must not reach the integer conversion below.
    if (!(length >= 0) || !std::isfinite(length)) return result;
    // A contour shorter than one unit still gives its two ends; an enormous one is
    // sampled more coarsely instead of without limit.
    std::int64_t n = static_cast<std::int64_t>(std::min(length, static_cast<double>(kMaxSamples)));
    if (n < 1) n = 1;
    // No unit tangent equals the zero vector, so the first sample is kept whatever its direction.
    sk::Point previousTangent{0, 0};
    for (std::int64_t i = 0; i <= n; ++i) {
      sk::Point position;
      sk::Point tangent;
      if (!measure.GetPosTan(static_cast<float>(static_cast<double>(i) * length / static_cast<double>(n)), &position,
                             &tangent)) {
        break;
      }
      // A sample whose direction matches the one before is left out, so a straight run adds a
      // point where its direction first appears and not one per unit. The previous tangent is
      // updated even for skipped samples.
      const bool sameDirection =
          std::fabs(tangent.x - previousTangent.x) < 1e-10 && std::fabs(tangent.y - previousTangent.y) < 1e-10;
      if (!sameDirection) result.Add(position.x, position.y);
      previousTangent = tangent;
    }
    return result;
  }
  bool any = false;
  PointF last{};
  for (const sk::Point& p : path.Points()) {
    // Distance is taken from the last point kept, not the last one seen, so tiny steps add up.
    // With x at 0, 0.0006 and 0.0012, the second point is skipped and the third is kept.
    if (any && std::hypot(p.x - last.x, p.y - last.y) < 0.001) continue;
    result.Add(p.x, p.y);
    last = FromSk(p);
    any = true;
  }
  return result;
}

std::unique_ptr<imaging::VectorPath> RegionToPath(const imaging::Region* region) {
  if (region == nullptr) throw ArgumentNullException("Value cannot be null.", "region");
  auto path = std::make_unique<imaging::VectorPath>();
  // A region without polygons gives a path without figures.
  for (auto& polygon : region->GetPolygons()) {
    auto figure = std::make_shared<imaging::PathFigure>();
    figure->AddSegment(std::make_shared<imaging::PolylineSegment>(std::move(polygon)));
    figure->SetClosed(true);
    path->AddFigure(std::move(figure));
  }
  return path;
}

}  // namespace torvi::rendering
